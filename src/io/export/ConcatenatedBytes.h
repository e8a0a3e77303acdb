#pragma once

#include <cstdint>
#include <iostream>
#include <sstream>

namespace Io {
namespace Export {

// Whether `length` more bytes fit behind `held` within 0xFFFFFFFF bytes; if
// not, the refusal is reported under `writerName`.
inline bool fitsBehind(std::uint64_t held, std::uint64_t length, const char* writerName)
{
    constexpr std::uint64_t MaxTotalBytes = 0xFFFFFFFFull;
    if (held <= MaxTotalBytes && length <= MaxTotalBytes - held) return true;
    std::ostringstream message;
    message << writerName
            << "(insertMemoryBuffer-Operation). The operation was not successful, because the resulting\n"
            << "Number of elements will be bigger than (int) " << MaxTotalBytes << '\n'
            << "Nothing was inserted.\n";
    std::cout << message.str() << std::flush;
    return false;
}

}  // namespace Export
}  // namespace Io
