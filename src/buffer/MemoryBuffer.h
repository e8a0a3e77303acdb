#pragma once

#include <cstdint>
#include <vector>

#include "buffer/ByteOrder.h"
#include "buffer/DataElement.h"
#include "buffer/MemoryArea.h"

namespace Buffer {

// A buffer always holds fewer elements than this.
constexpr std::uint64_t MAX_ALLOWED_MEMORY_BUFFER_SIZE = 0xFFFFFFFFull;

// The memory image of one contiguous address range. Requests that do not fit
// print a report on standard output and leave the image unchanged (or empty).
class MemoryBuffer {
public:
    MemoryBuffer(std::uint64_t startAddress = 0, std::uint64_t dataLength = 0);
    MemoryBuffer(const MemoryBuffer&) = default;
    MemoryBuffer(MemoryBuffer&&) noexcept = default;
    MemoryBuffer& operator=(const MemoryBuffer&) = default;
    MemoryBuffer& operator=(MemoryBuffer&&) noexcept = default;
    virtual ~MemoryBuffer() = default;

    // Whether the constructor gives a range of this length at start its
    // elements, rather than a report and an empty buffer.
    static bool acceptsRange(std::uint64_t startAddress, std::uint64_t dataLength);
    // What MemoryBuffer(startAddress, dataLength) gives after a
    // mergeMemoryBuffer of each source in turn. Where no two sources overlap
    // inside the range the order of the merges does not matter, and the image
    // is built front to back: each element written once, with no zeroing
    // pass ahead of the copies.
    static MemoryBuffer mergedImage(std::uint64_t startAddress, std::uint64_t dataLength,
                                    const std::vector<const MemoryBuffer*>& sources);

    MemoryBuffer extractMemory(std::uint64_t startAddress, std::uint64_t dataLength) const;
    void extractBytes(std::vector<std::uint8_t>& bytes, std::uint64_t startAddress,
                      std::uint64_t dataLength) const;
    void fillMemory(const std::vector<DataElement>& dataPattern, std::uint64_t startAddress,
                    std::uint64_t numberOfElements);
    void fillMemory(const std::vector<DataElement>& dataPattern, std::uint64_t startAddress);
    void mergeMemoryBuffer(const MemoryBuffer& source);
    void setStartingAddress(std::uint64_t startAddress);

    std::vector<DataElement> getDataElements() const { return dataElements; }
    // Read access without the copy, for the writers and the checksums.
    const std::vector<DataElement>& dataElementsRef() const { return dataElements; }
    std::uint64_t getDataLength() const { return dataElements.size(); }
    std::uint64_t getStartAddress() const { return startAddress; }
    bool isAddressInRange(std::uint64_t address) const;

    // Building an image front to back, as the readers do: room for count
    // more elements, given pages only as they are written (no zeroing pass
    // ahead of the data), then fresh elements and valid bytes in address
    // order. The caller keeps the total below MAX_ALLOWED_MEMORY_BUFFER_SIZE.
    void reserveElements(std::uint64_t count);
    // Gives the reserved room of elements [first, first + count) its pages
    // now, several cores at a time (see Platform::populatePages), ahead of
    // appending there; the part beyond the reserved room is left alone.
    void populateRoom(std::uint64_t first, std::uint64_t count);
    void appendFreshElements(std::uint64_t count);
    void appendValidBytes(const std::uint8_t* bytes, std::size_t count);

    std::uint32_t getByteOrder() const { return byteOrder; }
    void setByteOrder(std::uint32_t order) { byteOrder = order; }

private:
    std::uint64_t startAddress = 0;
    std::vector<DataElement> dataElements;
    std::uint32_t byteOrder = BigEndian;
};

}  // namespace Buffer
