/*
 * Holds a memory image as a start address and a vector of elements, where the element for address
 * a sits at index a - startAddress. Ends are exclusive throughout: start plus element count. The
 * methods clip or test a requested range against that window first and turn it into indexes only
 * afterwards. An image is either created at full length and then filled or merged into, or grown
 * from the front by reserving room, populating it and appending.
 */
#include "buffer/MemoryBuffer.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>

#include "buffer/ElementValues.h"
#include "platform/LargePages.h"

namespace Buffer {

namespace {

// An exclusive end may equal this value but not pass it, so start plus length never wraps.
constexpr std::uint64_t highestAddress = std::numeric_limits<std::uint64_t>::max();

// A report is composed apart from std::cout (so its number bases never leak
// into later output) and written in one piece.
void printReport(const std::ostringstream& report)
{
    std::cout << report.str() << std::flush;
}

}  // namespace

// A refused range still leaves the buffer at the given start, with no elements. At start
// 0xFFFFFFFFFFFFFFF0 a length of 0xF is accepted and 0x10 is refused, because its end would wrap
// to 0.
MemoryBuffer::MemoryBuffer(std::uint64_t start, std::uint64_t dataLength)
    : startAddress(start)
{
    // Both limits are tested before anything is reserved, so a refused
    // length never reaches the allocator (Linux would rather kill than fail).
    // acceptsRange is the two tests at once.
    if (dataLength > highestAddress - start) {
        std::ostringstream report;
        report << "MemoryBuffer(Constructor-Operation). The sum of startAddress + dataLength are not addressable.\n"
               << "  Nothing was filled!\n";
        printReport(report);
        return;
    }
    if (dataLength >= MAX_ALLOWED_MEMORY_BUFFER_SIZE) {
        std::ostringstream report;
        report << "MemoryBuffer(Constructor-Operation). The dataLength was bigger than MAX_ALLOWED_MEMORY_BUFFER_SIZE int(0x"
               << std::hex << MAX_ALLOWED_MEMORY_BUFFER_SIZE << ").\n"
               << "  An empty Memorybuffer was created!\n";
        printReport(report);
        return;
    }
    // Reserved first, so that a large image can be given huge pages before
    // it is first written.
    dataElements.reserve(static_cast<std::size_t>(dataLength));
    Platform::preferLargePages(dataElements.data(), dataElements.capacity() * sizeof(DataElement));
    populateRoom(0, dataLength);
    // Stays within the reserved capacity, so nothing is reallocated and the pages prepared above
    // are the ones written.
    dataElements.resize(static_cast<std::size_t>(dataLength));
}

bool MemoryBuffer::acceptsRange(std::uint64_t start, std::uint64_t dataLength)
{
    // Subtracting start from the highest address cannot wrap, while start + dataLength could and
    // would then look small.
    return dataLength <= highestAddress - start && dataLength < MAX_ALLOWED_MEMORY_BUFFER_SIZE;
}

// Clips each source to the requested range, sorts the resulting windows by address and checks that
// they are disjoint. If so, gaps and windows are appended in turn; if not, the sources are merged
// in the order given, because the later one must win where they overlap.
MemoryBuffer MemoryBuffer::mergedImage(std::uint64_t start, std::uint64_t dataLength,
                                       const std::vector<const MemoryBuffer*>& sources)
{
    struct Window {
        std::uint64_t from;
        std::uint64_t to;
        const MemoryBuffer* source;
    };
    std::vector<Window> windows;
    // A range that is not accepted takes the slow path too, so that the constructor prints its
    // report; the merges then find no elements to write to.
    bool disjoint = acceptsRange(start, dataLength);
    if (disjoint) {
        const std::uint64_t end = start + dataLength;
        for (const MemoryBuffer* source : sources) {
            const std::uint64_t from = std::max(source->startAddress, start);
            const std::uint64_t to = std::min(source->startAddress + source->dataElements.size(), end);
            // Sources outside the range, and empty ones, drop out here. For the range [0x100,
            // 0x200), a source of 0x100 elements at 0x80 leaves the window [0x100, 0x180).
            if (from < to) windows.push_back(Window{from, to, source});
        }
        std::sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.from < b.from; });
        // After the sort, comparing neighbours is enough. Windows that only touch, such as [0, 4)
        // and [4, 8), count as disjoint.
        for (std::size_t i = 1; i < windows.size() && disjoint; ++i) disjoint = windows[i - 1].to <= windows[i].from;
    }
    if (!disjoint) {
        MemoryBuffer result(start, dataLength);
        for (const MemoryBuffer* source : sources) result.mergeMemoryBuffer(*source);
        return result;
    }
    MemoryBuffer result(start, 0);
    result.reserveElements(dataLength);
    result.populateRoom(0, dataLength);
    std::vector<DataElement>& elements = result.dataElements;
    for (const Window& window : windows) {
        // Fills the gap before the window with default elements. It never shrinks the image, since
        // the windows are sorted and disjoint: with start 0x100 and a first window [0x110, 0x120),
        // the size goes to 16 here and to 32 after the insert.
        elements.resize(static_cast<std::size_t>(window.from - start));
        const DataElement* from = window.source->dataElements.data() + (window.from - window.source->startAddress);
        elements.insert(elements.end(), from, from + (window.to - window.from));
    }
    // Default elements for the rest of the range behind the last window, or for all of it when no
    // source reaches in.
    elements.resize(static_cast<std::size_t>(dataLength));
    return result;
}

// Also accepts the address just behind the last element: with 16 elements at 0x100, 0x110 passes.
// This lets a zero-length request at the end through, so a caller must test the length as well
// before it touches an element.
bool MemoryBuffer::isAddressInRange(std::uint64_t address) const
{
    return address >= startAddress && address - startAddress <= dataElements.size();
}

MemoryBuffer MemoryBuffer::extractMemory(std::uint64_t start, std::uint64_t dataLength) const
{
    const std::uint64_t length = dataElements.size();
    if (!isAddressInRange(start)) {
        std::ostringstream report;
        report << std::hex << "MemoryBuffer(extractMemory-Operation). StartAddress (0x" << start
               << ") is not in range.\n"
               << "  Possible max range could be from [0x" << startAddress << " to 0x"
               << startAddress + length << "].\n"
               << "  Nothing has been extracted!\n";
        printReport(report);
        return MemoryBuffer(0, 0);
    }
    // At most length, thanks to the range test above, so length - offset below cannot wrap. With
    // 16 elements at 0x100 and start 0x10C the offset is 12, and at most 4 elements can be taken.
    const std::uint64_t offset = start - startAddress;
    if (dataLength > length - offset) {
        std::ostringstream report;
        report << std::hex << "MemoryBuffer(extractMemory-Operation). Requested dataLength (0x" << dataLength
               << ") are too large.\n"
               << "  Nothing has been extracted!\n";
        printReport(report);
        return MemoryBuffer(0, 0);
    }

    if (dataLength == 0) {
        // The copy goes through fillMemory, whose empty-pattern report a
        // zero-length extract therefore prints.
        MemoryBuffer result(start, 0);
        result.fillMemory(std::vector<DataElement>(), start, 0);
        return result;
    }
    // Same outcome as filling a fresh buffer with the copied elements as the
    // pattern, without building that pattern or zeroing first: a valid
    // element keeps only its data byte, an invalid one only its filler byte.
    MemoryBuffer result(start, 0);
    result.dataElements.reserve(static_cast<std::size_t>(dataLength));
    const DataElement* source = dataElements.data() + offset;
    const DataElement* const last = source + dataLength;
    for (; source != last; ++source) {
        if (source->valid) {
            result.dataElements.emplace_back(source->data, 0, 1);
        } else {
            result.dataElements.emplace_back(0, source->filler, 0);
        }
    }
    return result;
}

// Appends the values behind whatever the vector already holds. A range that does not fit adds
// nothing and, unlike in extractMemory, prints no report.
void MemoryBuffer::extractBytes(std::vector<std::uint8_t>& bytes, std::uint64_t start,
                                std::uint64_t dataLength) const
{
    const std::uint64_t end = startAddress + dataElements.size();
    // The order matters: end - start is evaluated only once start is known not to lie behind end.
    if (start < startAddress || start > end || dataLength > end - start) {
        return;
    }
    // Callers append many ranges to one vector: grow geometrically so that
    // a long list of small areas stays linear.
    const std::size_t needed = bytes.size() + static_cast<std::size_t>(dataLength);
    if (needed > bytes.capacity()) {
        // At least doubles the capacity: needing 101 bytes with room for 100 reserves 200.
        bytes.reserve(std::max(needed, bytes.capacity() * 2));
        Platform::preferLargePages(bytes.data(), bytes.capacity());
    }
    const std::size_t oldSize = bytes.size();
    bytes.resize(needed);
    copyElementValues(bytes.data() + oldSize, dataElements.data() + (start - startAddress),
                      static_cast<std::size_t>(dataLength));
}

// Lays the pattern over the range, repeating it as often as needed and cutting it off at
// numberOfElements. All tests run before the first write, so a refused call changes no element.
void MemoryBuffer::fillMemory(const std::vector<DataElement>& dataPattern, std::uint64_t start,
                              std::uint64_t numberOfElements)
{
    // Tested first, because the repeating loop below reads the pattern's first element without
    // asking.
    if (dataPattern.empty()) {
        std::ostringstream report;
        report << "MemoryBuffer(fillMemory-Operation). dataPattern was empty, so nothing is filled\n"
               << "  Nothing was filled!\n";
        printReport(report);
        return;
    }
    const std::uint64_t end = startAddress + dataElements.size();
    if (!isAddressInRange(start)) {
        std::ostringstream report;
        report << "MemoryBuffer(fillMemory-Operation). StartAddress int (" << start
               << ") was not in range of memoryBuffer.\n"
               << std::hex << "  Possible max range could be from int [ 0x" << startAddress << " to 0x" << end
               << "].\n"
               << "  Nothing was filled!\n";
        printReport(report);
        return;
    }
    // start passed the range test, so it is not above end and the difference cannot wrap.
    if (numberOfElements > end - start) {
        std::ostringstream report;
        report << std::hex << "MemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0x" << numberOfElements
               << ") are too many.\n"
               << "  Nothing was filled!\n";
        printReport(report);
        return;
    }

    DataElement* element = dataElements.data() + (start - startAddress);
    DataElement* const last = element + numberOfElements;
    const std::size_t patternSize = dataPattern.size();
    if (numberOfElements <= patternSize) {
        // The pattern once, as the readers hand over their bytes: no index
        // to wrap, which keeps the image-building loop short.
        overlayElements(element, dataPattern.data(), static_cast<std::size_t>(numberOfElements));
        return;
    }
    // Starts the pattern over when it runs out: three elements over seven targets are used as 0,
    // 1, 2, 0, 1, 2, 0.
    std::size_t index = 0;
    for (; element != last; ++element) {
        overlayElement(*element, dataPattern[index]);
        if (++index == patternSize) index = 0;
    }
}

void MemoryBuffer::fillMemory(const std::vector<DataElement>& dataPattern, std::uint64_t start)
{
    fillMemory(dataPattern, start, dataPattern.size());
}

// Copies only the addresses both buffers share. Merging [0x80, 0x180) into [0x100, 0x200) copies
// [0x100, 0x180), from source index 0x80 on to target index 0. Without a shared address it returns
// silently.
void MemoryBuffer::mergeMemoryBuffer(const MemoryBuffer& source)
{
    const std::uint64_t sourceEnd = source.startAddress + source.dataElements.size();
    const std::uint64_t targetEnd = startAddress + dataElements.size();
    const std::uint64_t low = std::max(source.startAddress, startAddress);
    const std::uint64_t high = std::min(sourceEnd, targetEnd);
    if (low >= high) {
        return;
    }
    // Whole elements, invalid ones included: a merge overlays address ranges.
    const DataElement* from = source.dataElements.data() + (low - source.startAddress);
    std::copy(from, from + (high - low), dataElements.data() + (low - startAddress));
}

// count comes on top of the present size. The preference is stated before the new room is written,
// and growing may move the elements, so earlier pointers into them are no longer valid.
void MemoryBuffer::reserveElements(std::uint64_t count)
{
    dataElements.reserve(dataElements.size() + static_cast<std::size_t>(count));
    Platform::preferLargePages(dataElements.data(), dataElements.capacity() * sizeof(DataElement));
}

void MemoryBuffer::populateRoom(std::uint64_t first, std::uint64_t count)
{
    const std::uint64_t room = dataElements.capacity();
    if (first >= room) return;
    // Compares with the room left instead of adding first, so a huge count cannot wrap. With a
    // capacity of 100, first 90 and count 50, the end is 100 and ten elements are populated.
    const std::uint64_t end = count > room - first ? room : first + count;
    Platform::populatePages(dataElements.data() + first, static_cast<std::size_t>(end - first) * sizeof(DataElement));
}

// Fresh elements are default ones: data and filler 0, not valid.
void MemoryBuffer::appendFreshElements(std::uint64_t count)
{
    dataElements.resize(dataElements.size() + static_cast<std::size_t>(count));
}

void MemoryBuffer::appendValidBytes(const std::uint8_t* bytes, std::size_t count)
{
    // In slices that stay in the cache between being made room for and
    // being written.
    constexpr std::size_t slice = std::size_t{1} << 14;
    while (count > 0) {
        const std::size_t n = std::min(count, slice);
        const std::size_t at = dataElements.size();
        dataElements.resize(at + n);
        DataElement* element = dataElements.data() + at;
        for (std::size_t i = 0; i < n; ++i) element[i] = DataElement(bytes[i], 0, 1);
        bytes += n;
        count -= n;
    }
}

// Moves the whole image to another address without touching its elements. The limit keeps the
// exclusive end from wrapping: with 16 elements the highest start is 0xFFFFFFFFFFFFFFEF.
void MemoryBuffer::setStartingAddress(std::uint64_t start)
{
    const std::uint64_t highestStart = highestAddress - dataElements.size();
    if (start <= highestStart) {
        startAddress = start;
        return;
    }
    std::ostringstream report;
    report << std::hex << "MemoryBuffer(setStartingAddress-Operation). StartAddress (0x" << start
           << ") is to big.\n"
           << "  Possible max startAddress for this object is (0x" << highestStart << ").\n"
           << "  StartAddress has not been changed!\n";
    printReport(report);
}

}  // namespace Buffer
