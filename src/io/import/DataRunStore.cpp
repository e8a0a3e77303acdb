#include "io/import/DataRunStore.h"

#include <algorithm>
#include <sstream>

#include "io/import/ReaderMessages.h"
#include "platform/LargePages.h"

namespace Io {
namespace Import {

void DataRunStore::append(std::uint64_t startAddress, const unsigned char* data, std::size_t count)
{
    if (count == 0) return;
    const std::uint64_t last = startAddress + (count - 1);
    if (runs.empty() || startAddress < minAddress) minAddress = startAddress;
    if (last > maxAddress) maxAddress = last;
    if (!runs.empty() && runs.back().startAddress + runs.back().length == startAddress) {
        runs.back().length += count;
    } else {
        runs.push_back(Run{startAddress, bytes.size(), count});
    }
    bytes.insert(bytes.end(), data, data + count);
}

void DataRunStore::reserve(std::size_t byteCount)
{
    bytes.reserve(byteCount);
    Platform::preferLargePages(bytes.data(), bytes.capacity());
}

void DataRunStore::clear()
{
    runs.clear();
    bytes.clear();
    minAddress = 0;
    maxAddress = 0;
}

void DataRunStore::applyRuns(Buffer::MemoryBuffer& target, std::uint64_t startAddress,
                             std::uint64_t length) const
{
    // A run may hold a whole image: it is handed over in pieces, so the
    // pattern stays small (and in the cache) instead of a second image.
    constexpr std::uint64_t pieceLength = 1u << 16;
    const std::uint64_t end = startAddress + length;
    std::vector<Buffer::DataElement> pattern;
    pattern.reserve(static_cast<std::size_t>(pieceLength));
    for (const Run& run : runs) {
        const std::uint64_t runEnd = run.startAddress + run.length;
        std::uint64_t from = std::max(run.startAddress, startAddress);
        const std::uint64_t to = std::min(runEnd, end);
        const unsigned char* data = bytes.data() + run.offset + (from < to ? from - run.startAddress : 0);
        while (from < to) {
            const std::size_t count = static_cast<std::size_t>(std::min(to - from, pieceLength));
            pattern.resize(count);
            for (std::size_t i = 0; i < count; ++i) pattern[i] = Buffer::DataElement(data[i], 0, 1);
            target.fillMemory(pattern, from, count);
            data += count;
            from += count;
        }
    }
}

void DataRunStore::printRefusal(const char* operation, const char* tail, std::uint64_t startAddress,
                                std::uint64_t length, std::uint64_t dataLength) const
{
    std::ostringstream text;
    text << className << "(" << operation << "-Operation). The requested extraction range from int address ["
         << startAddress << " to " << startAddress + length << "] was out of range. " << tail << "\n"
         << "  Possible max range could be from int [" << minAddress << " to " << maxAddress + 1 << "].\n"
         << informationBlock(className, dataLength, minAddress, maxAddress);
    printReaderMessage(text.str());
}

Buffer::MemoryBuffer DataRunStore::getMemory(std::uint64_t startAddress, std::uint64_t length,
                                             std::uint64_t dataLength) const
{
    if (length == 0) return Buffer::MemoryBuffer(startAddress, 0);
    if (startAddress < minAddress) {
        printRefusal("getMemory", "Empty buffer was returned.", startAddress, length, dataLength);
        return Buffer::MemoryBuffer(0, 0);
    }
    bool built = false;
    Buffer::MemoryBuffer image = makeWindowImage(startAddress, length, built);
    if (built) applyRuns(image, startAddress, length);
    return image;
}

void DataRunStore::fillMemoryBuffer(Buffer::MemoryBuffer& target, std::uint64_t dataLength) const
{
    const std::uint64_t startAddress = target.getStartAddress();
    const std::uint64_t length = target.getDataLength();
    // start + length > maxAddress + 1, written so that the sum cannot wrap.
    const std::uint64_t end = maxAddress + 1;
    if (startAddress < minAddress || startAddress > end || length > end - startAddress) {
        printRefusal("fillMemoryBuffer", "Nothing was filled", startAddress, length, dataLength);
        return;
    }
    // Addresses without a file byte get filler 0 and keep data and flag;
    // addresses with one take it as valid data and keep their filler.
    std::vector<Buffer::DataElement> list(static_cast<std::size_t>(length));
    const std::uint64_t targetEnd = startAddress + length;
    for (const Run& run : runs) {
        const std::uint64_t from = std::max(run.startAddress, startAddress);
        const std::uint64_t to = std::min(run.startAddress + run.length, targetEnd);
        for (std::uint64_t address = from; address < to; ++address) {
            list[static_cast<std::size_t>(address - startAddress)] =
                Buffer::DataElement(bytes[run.offset + (address - run.startAddress)], 0, 1);
        }
    }
    target.fillMemory(list, startAddress, length);
}

std::deque<Buffer::MemoryArea> DataRunStore::getMemoryAreas() const
{
    std::vector<std::uint64_t> addresses;
    addresses.reserve(bytes.size());
    for (const Run& run : runs) {
        for (std::size_t i = 0; i < run.length; ++i) addresses.push_back(run.startAddress + i);
    }
    std::sort(addresses.begin(), addresses.end());

    std::deque<Buffer::MemoryArea> areas;
    for (const std::uint64_t address : addresses) {
        if (!areas.empty() && address == areas.back().startAddress + areas.back().dataLength) {
            ++areas.back().dataLength;
        } else {
            // A gap, or a repeat of an address already counted, opens a new area.
            areas.emplace_back(address, 1);
        }
    }
    return areas;
}

}  // namespace Import
}  // namespace Io
