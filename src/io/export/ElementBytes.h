#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "buffer/ElementValues.h"
#include "buffer/MemoryBuffer.h"
#include "platform/ParallelTasks.h"

namespace Io {
namespace Export {

// The written values of `count` elements of `buffer` from `first` on (the
// data of a valid element, the filler of any other, so gaps are written
// too), in `room`, which grows as needed and is used again for the next
// stretch. The writers take a buffer's values a stretch at a time as they
// render, instead of holding a copy of the image.
inline const std::uint8_t* elementValues(const Buffer::MemoryBuffer& buffer, std::uint64_t first, std::size_t count,
                                         std::vector<std::uint8_t>& room)
{
    if (room.size() < count) room.resize(count);
    Buffer::copyElementValues(room.data(), buffer.dataElementsRef().data() + first, count);
    return room.data();
}

// The same for a long stretch, copied in slices side by side.
inline const std::uint8_t* parallelElementValues(const Buffer::MemoryBuffer& buffer, std::uint64_t first,
                                                 std::size_t count, std::vector<std::uint8_t>& room)
{
    if (room.size() < count) room.resize(count);
    const Buffer::DataElement* element = buffer.dataElementsRef().data() + first;
    std::uint8_t* target = room.data();
    constexpr std::size_t SliceSize = std::size_t{1} << 20;
    Platform::runParallelTasks((count + SliceSize - 1) / SliceSize, [&](std::size_t slice) {
        const std::size_t from = slice * SliceSize;
        Buffer::copyElementValues(target + from, element + from, std::min(SliceSize, count - from));
    });
    return room.data();
}

}  // namespace Export
}  // namespace Io
