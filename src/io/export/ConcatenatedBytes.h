#pragma once

#include <cstdint>
#include <iostream>
#include <sstream>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "io/export/ByteRun.h"

namespace Io {
namespace Export {

// The insert shared by the writers that ignore addresses: the buffer's values
// go behind what is already there, unless the total would pass 0xFFFFFFFF
// bytes. `writerName` heads the refusal message.
template <typename Bytes>
void appendConcatenated(Bytes& dataBytes, const Buffer::MemoryBuffer& buffer, const char* writerName)
{
    constexpr std::uint64_t MaxTotalBytes = 0xFFFFFFFFull;
    const std::uint64_t length = buffer.getDataLength();
    if (length == 0) return;
    if (length > MaxTotalBytes - dataBytes.size()) {
        std::ostringstream message;
        message << writerName
                << "(insertMemoryBuffer-Operation). The operation was not successful, because the resulting\n"
                << "Number of elements will be bigger than (int) " << MaxTotalBytes << '\n'
                << "Nothing was inserted.\n";
        std::cout << message.str() << std::flush;
        return;
    }
    appendElementValues(dataBytes, buffer, 0, length);
}

}  // namespace Export
}  // namespace Io
