#include "io/import/DataRunStore.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "io/import/ReaderMessages.h"
#include "platform/LargePages.h"

namespace Io {
namespace Import {

void DataRunStore::append(std::uint64_t startAddress, const unsigned char* data, std::size_t count)
{
    if (count == 0) return;
    const std::uint64_t last = startAddress + (count - 1);
    if (!anyData || startAddress < minAddress) minAddress = startAddress;
    if (!anyData || last > maxAddress) maxAddress = last;
    anyData = true;
    if (filtering && last >= startAddress) {
        if (last < keepFirst || startAddress > keepLast) return;
        const std::uint64_t from = std::max(startAddress, keepFirst);
        data += from - startAddress;
        count = static_cast<std::size_t>(std::min(last, keepLast) - from + 1);
        startAddress = from;
    }
    if (!runs.empty() && runs.back().startAddress + runs.back().length == startAddress) {
        runs.back().length += count;
    } else {
        if (!runs.empty() && startAddress < runs.back().startAddress + runs.back().length) runsInAddressOrder = false;
        runs.push_back(Run{startAddress, bytes.size(), count});
    }
    // A run that reaches past the last address serves no window (its end
    // does not exist), so it has no place in the address order either.
    if (runs.back().length > UINT64_MAX - runs.back().startAddress) runsInAddressOrder = false;
    flattenedBuilt = false;
    servedAWindow = false;
    flattened.clear();
    const std::size_t needed = bytes.size() + count;
    if (needed <= bytes.capacity()) {
        // The room's pages are given in large steps ahead of the copies, on
        // several cores, rather than one at a time by this thread's copying.
        if (populatedCapacity != bytes.capacity()) {
            populatedCapacity = bytes.capacity();
            populatedBytes = bytes.size();
        }
        if (needed > populatedBytes) {
            const std::size_t upTo =
                std::min(bytes.capacity(), std::max(needed, populatedBytes + Platform::PopulatedAtLeast));
            Platform::populatePages(bytes.data() + populatedBytes, upTo - populatedBytes);
            populatedBytes = upTo;
        }
    }
    bytes.insert(bytes.end(), data, data + count);
}

void DataRunStore::releaseUnusedRoom()
{
    Platform::releasePages(bytes.data() + bytes.size(), bytes.capacity() - bytes.size());
    populatedBytes = std::min(populatedBytes, bytes.size());
}

void DataRunStore::reserve(std::size_t byteCount)
{
    bytes.reserve(byteCount);
    Platform::preferLargePages(bytes.data(), bytes.capacity());
}

void DataRunStore::keepOnly(std::uint64_t first, std::uint64_t last)
{
    filtering = true;
    keepFirst = first;
    keepLast = last;
}

void DataRunStore::clear()
{
    anyData = false;
    runs.clear();
    bytes.clear();
    runsInAddressOrder = true;
    flattened.clear();
    flattenedBuilt = false;
    servedAWindow = false;
    minAddress = 0;
    maxAddress = 0;
}

const std::vector<DataRunStore::Run>& DataRunStore::runsByAddress() const
{
    if (runsInAddressOrder) return runs;
    if (flattenedBuilt) return flattened;
    flattenedBuilt = true;
    // Usually the runs merely come out of address order (descending records,
    // segments in any order) without overlapping: sorted, they are the index.
    // A run that passes the last address serves no window and is left out.
    for (const Run& run : runs) {
        if (run.length <= UINT64_MAX - run.startAddress) flattened.push_back(run);
    }
    std::sort(flattened.begin(), flattened.end(),
              [](const Run& a, const Run& b) { return a.startAddress < b.startAddress; });
    bool disjoint = true;
    for (std::size_t i = 1; i < flattened.size() && disjoint; ++i) {
        disjoint = flattened[i - 1].startAddress + flattened[i - 1].length <= flattened[i].startAddress;
    }
    if (disjoint) return flattened;

    // Records overlap: a sweep over the run boundaries in address order.
    // Between two neighbouring boundaries the bytes come from the latest run
    // (in file order) that covers them, found as the top of a heap of the
    // runs begun so far; runs that ended are dropped once they come to the top.
    flattened.clear();
    std::vector<std::size_t> order;
    std::vector<std::uint64_t> boundaries;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const Run& run = runs[index];
        if (run.length > UINT64_MAX - run.startAddress) continue;
        order.push_back(index);
        boundaries.push_back(run.startAddress);
        boundaries.push_back(run.startAddress + run.length);
    }
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return runs[a].startAddress < runs[b].startAddress; });
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());

    std::vector<std::size_t> active;  // a max-heap of run indices: the latest on top
    std::size_t next = 0;
    for (std::size_t b = 0; b + 1 < boundaries.size(); ++b) {
        const std::uint64_t from = boundaries[b];
        const std::uint64_t to = boundaries[b + 1];
        while (next < order.size() && runs[order[next]].startAddress <= from) {
            active.push_back(order[next++]);
            std::push_heap(active.begin(), active.end());
        }
        while (!active.empty() && runs[active.front()].startAddress + runs[active.front()].length <= from) {
            std::pop_heap(active.begin(), active.end());
            active.pop_back();
        }
        if (active.empty()) continue;
        const Run& winner = runs[active.front()];
        const std::size_t offset = winner.offset + static_cast<std::size_t>(from - winner.startAddress);
        const std::size_t length = static_cast<std::size_t>(to - from);
        if (!flattened.empty() && flattened.back().startAddress + flattened.back().length == from &&
            flattened.back().offset + flattened.back().length == offset) {
            flattened.back().length += length;
        } else {
            flattened.push_back(Run{from, offset, length});
        }
    }
    flattened.shrink_to_fit();
    return flattened;
}

void DataRunStore::applyRun(Buffer::MemoryBuffer& target, const Run& run, std::uint64_t startAddress,
                            std::uint64_t end, std::vector<Buffer::DataElement>& pattern) const
{
    // A run may hold a whole image: it is handed over in pieces, so the
    // pattern stays small (and in the cache) instead of a second image.
    constexpr std::uint64_t pieceLength = 1u << 16;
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

void DataRunStore::applyRuns(Buffer::MemoryBuffer& target, std::uint64_t startAddress,
                             std::uint64_t length) const
{
    const std::uint64_t end = startAddress + length;
    std::vector<Buffer::DataElement> pattern;
    if (!runsInAddressOrder && !flattenedBuilt && !servedAWindow) {
        // The first window walks the runs in file order, later over earlier.
        servedAWindow = true;
        for (const Run& run : runs) applyRun(target, run, startAddress, end, pattern);
        return;
    }
    const std::vector<Run>& ordered = runsByAddress();
    // The first run that ends after the window's start: the ends ascend
    // as the starts do, the runs being disjoint.
    auto first = std::upper_bound(ordered.begin(), ordered.end(), startAddress,
                                  [](std::uint64_t address, const Run& run) { return address < run.startAddress; });
    if (first != ordered.begin() && std::prev(first)->startAddress + std::prev(first)->length > startAddress) --first;
    for (auto run = first; run != ordered.end() && run->startAddress < end; ++run) {
        applyRun(target, *run, startAddress, end, pattern);
    }
}

Buffer::MemoryBuffer DataRunStore::takeWindow(std::uint64_t startAddress, std::uint64_t length)
{
    if (!runsInAddressOrder) {
        Buffer::MemoryBuffer image(startAddress, length);
        applyRuns(image, startAddress, length);
        clear();
        return image;
    }
    // Pages go back a mebibyte at a time, one call to the kernel each.
    constexpr std::size_t releaseStep = std::size_t{1} << 20;
    const std::uint64_t end = startAddress + length;
    Buffer::MemoryBuffer image(startAddress, 0);
    image.reserveElements(length);
    // The image's pages are given in a few large steps ahead of the copy, on
    // several cores; the data's pages still go back behind it, so a step
    // holds both only for its own length.
    constexpr std::uint64_t elementSize = sizeof(Buffer::DataElement);
    const std::uint64_t populateStep =
        std::max<std::uint64_t>(length / 16, (Platform::PopulatedAtLeast + elementSize - 1) / elementSize);
    std::uint64_t populated = 0;
    const auto giveRoom = [&](std::uint64_t count) {
        const std::uint64_t needed = image.getDataLength() + count;
        if (needed <= populated) return;
        const std::uint64_t step = std::max(populateStep, needed - populated);
        image.populateRoom(populated, step);
        populated += step;
    };
    std::uint64_t at = startAddress;
    std::size_t released = 0;
    for (const Run& run : runs) {
        // In address order no run passes the last address.
        const std::uint64_t runEnd = run.startAddress + run.length;
        if (runEnd <= at) continue;
        if (run.startAddress >= end) break;
        std::uint64_t from = std::max(run.startAddress, at);
        const std::uint64_t to = std::min(runEnd, end);
        giveRoom(from - at);
        image.appendFreshElements(from - at);
        // A dense file is one run: it is handed over in steps as well.
        while (from < to) {
            const std::size_t offset = run.offset + static_cast<std::size_t>(from - run.startAddress);
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, releaseStep));
            giveRoom(count);
            image.appendValidBytes(bytes.data() + offset, count);
            from += count;
            if (offset + count - released >= releaseStep) {
                Platform::releasePages(bytes.data() + released, offset + count - released);
                released = offset + count;
            }
        }
        at = to;
    }
    giveRoom(end - at);
    image.appendFreshElements(end - at);
    clear();
    std::vector<unsigned char>().swap(bytes);
    std::vector<Run>().swap(runs);
    return image;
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
