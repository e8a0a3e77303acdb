#pragma once

#include <cstdint>
#include <deque>

#include "buffer/MemoryArea.h"
#include "buffer/MemoryBuffer.h"

namespace Io {
namespace Import {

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
    virtual ~QuarnelImportApi() = default;
};

}  // namespace Import
}  // namespace Io
