#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

#include "buffer/MemoryArea.h"
#include "buffer/MemoryBuffer.h"

namespace Io {
namespace Import {

// The addresses whose data a caller will ask a reader for; a record reader
// keeps no byte outside them. Its lowest and highest address, its length and
// its messages still count the whole file.
struct KeptAddresses {
    std::uint64_t first = 0;
    std::uint64_t last = UINT64_MAX;
    bool all() const { return first == 0 && last == UINT64_MAX; }
};

// What NEW_BUFFER needs from an image file, whatever its format.
class QuarnelImportApi {
public:
    virtual std::uint64_t getStartAddress() = 0;
    virtual std::uint64_t getDataLength() = 0;
    virtual Buffer::MemoryBuffer getMemory() = 0;
    virtual Buffer::MemoryBuffer getMemory(std::uint64_t startAddress, std::uint64_t dataLength) = 0;
    virtual bool hasExecutionStartAddress() = 0;
    virtual std::uint64_t getExecutionStartAddress() = 0;
    virtual std::deque<Buffer::MemoryArea> getMemoryAreas() = 0;
    virtual void fillMemoryBuffer(Buffer::MemoryBuffer& target) = 0;
    // Lays the file's bytes at [startAddress, startAddress + dataLength) over
    // target as valid data; every other element of target stays as it is.
    // The window lies inside target and starts at or above getStartAddress().
    // Over a target of fresh elements this is the merge of
    // getMemory(startAddress, dataLength), without building that image.
    virtual void overlayWindow(Buffer::MemoryBuffer& target, std::uint64_t startAddress,
                               std::uint64_t dataLength) = 0;
    // The image of [startAddress, startAddress + dataLength), a length the
    // memory image accepts: fresh elements overlaid with the file's bytes
    // there, as overlayWindow over the part at or above getStartAddress()
    // gives. The reader may give its data up on the way: it serves nothing
    // afterwards.
    virtual Buffer::MemoryBuffer takeWindow(std::uint64_t startAddress, std::uint64_t dataLength)
    {
        Buffer::MemoryBuffer image(startAddress, dataLength);
        const std::uint64_t from = std::max(startAddress, getStartAddress());
        const std::uint64_t end = startAddress + image.getDataLength();
        if (from < end) overlayWindow(image, from, end - from);
        return image;
    }
    virtual ~QuarnelImportApi() = default;
};

}  // namespace Import
}  // namespace Io
