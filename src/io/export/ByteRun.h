#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "platform/LargePages.h"

namespace Io {
namespace Export {

// A stretch of consecutive addresses and the byte each one is written with.
// The writers keep their queued data in this form: one byte an address
// instead of the three of a memory image, since only the values reach a file.
struct ByteRun {
    std::uint64_t address = 0;
    std::vector<std::uint8_t> bytes;
};

// Appends the written value of `count` elements from `first` on: the data of
// a valid element, the filler of any other, so gaps are written too.
template <typename Bytes>
void appendElementValues(Bytes& out, const Buffer::MemoryBuffer& buffer,
                         std::uint64_t first, std::uint64_t count)
{
    const Buffer::DataElement* element = buffer.dataElementsRef().data() + first;
    // Geometric growth: many small buffers must not make the copy quadratic.
    const std::size_t at = out.size();
    const std::size_t needed = at + static_cast<std::size_t>(count);
    if (needed > out.capacity()) {
        out.reserve(std::max(needed, 2 * out.capacity()));
        Platform::preferLargePages(out.data(), out.capacity() * sizeof(typename Bytes::value_type));
    }
    out.resize(needed);
    auto* target = out.data() + at;
    for (std::uint64_t i = 0; i < count; ++i) {
        target[i] = static_cast<typename Bytes::value_type>(element[i].value());
    }
}

}  // namespace Export
}  // namespace Io
