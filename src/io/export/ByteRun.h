#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "buffer/ElementValues.h"
#include "buffer/MemoryBuffer.h"
#include "platform/LargePages.h"
#include "platform/ParallelTasks.h"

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
// a valid element, the filler of any other, so gaps are written too. A long
// stretch is copied in slices side by side.
template <typename Bytes>
void appendElementValues(Bytes& out, const Buffer::MemoryBuffer& buffer,
                         std::uint64_t first, std::uint64_t count)
{
    static_assert(sizeof(typename Bytes::value_type) == 1, "one byte an address");
    const Buffer::DataElement* element = buffer.dataElementsRef().data() + first;
    // Geometric growth: many small buffers must not make the copy quadratic.
    const std::size_t at = out.size();
    const std::size_t needed = at + static_cast<std::size_t>(count);
    if (needed > out.capacity()) {
        out.reserve(std::max(needed, 2 * out.capacity()));
        Platform::preferLargePages(out.data(), out.capacity());
    }
    out.resize(needed);
    auto* target = reinterpret_cast<std::uint8_t*>(out.data() + at);
    constexpr std::size_t SliceSize = std::size_t{1} << 20;
    const std::size_t total = static_cast<std::size_t>(count);
    Platform::runParallelTasks((total + SliceSize - 1) / SliceSize, [&](std::size_t slice) {
        const std::size_t from = slice * SliceSize;
        Buffer::copyElementValues(target + from, element + from, std::min(SliceSize, total - from));
    });
}

}  // namespace Export
}  // namespace Io
