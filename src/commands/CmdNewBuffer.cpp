/*
 * Builds a buffer from a file, a value list, other stored buffers or a bare address range, and
 * enters it in the store under bufferName. execute settles the target range first, because each
 * source needs it, and ends in storeResult, the one step that adds to the store; a source that
 * fails earlier leaves no entry. Values pass through copyAreas, while stored buffers do so only
 * when areas are given.
 */
#include "commands/CmdNewBuffer.h"

#include <algorithm>
#include <limits>
#include <new>

#include "commands/CommandMessages.h"
#include "commands/FileImage.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

constexpr std::uint64_t highestAddress = std::numeric_limits<std::uint64_t>::max();

// Compares with the room left above start, because start + length could itself wrap. With start
// 2^64 - 16 the room is 15, so a length of 0x20 gives 2^64 - 1 instead of 0x10.
std::uint64_t endOf(std::uint64_t start, std::uint64_t length)
{
    return length > highestAddress - start ? highestAddress : start + length;
}

}  // namespace

// Gaps between the ranges are covered as well: (0x100, 0x10) and (0x200, 0x20) give start 0x100
// and length 0x120.
Buffer::MemoryArea CmdNewBuffer::boundingRange(const std::deque<Buffer::MemoryArea>& ranges)
{
    if (ranges.empty()) {
        return Buffer::MemoryArea(0, 0);
    }
    // The search for the smallest start begins at the largest 64-bit value:
    // beginning at 0xFFFFFFFF would turn ranges that all start there into an
    // empty buffer at 0 that still counts as success.
    std::uint64_t lowest = highestAddress;
    std::uint64_t highestEnd = 0;
    for (const Buffer::MemoryArea& range : ranges) {
        lowest = std::min(lowest, range.startAddress);
        highestEnd = std::max(highestEnd, endOf(range.startAddress, range.dataLength));
    }
    // Holds only if every range starts at 2^64 - 1. Their end is that value too, so the result
    // becomes (0, 2^64 - 1) instead of a range of length 0.
    if (lowest == highestAddress) {
        lowest = 0;
    }
    return Buffer::MemoryArea(lowest, highestEnd - lowest);
}

Buffer::MemoryArea CmdNewBuffer::requestedRange() const
{
    if (!bufferRange.isUnset()) {
        return bufferRange;
    }
    return boundingRange(areas);
}

Buffer::MemoryBuffer CmdNewBuffer::copyAreas(const Buffer::MemoryBuffer& source,
                                             Buffer::MemoryArea targetRange) const
{
    if (targetRange.isUnset()) {
        targetRange = Buffer::MemoryArea(source.getStartAddress(), source.getDataLength());
    }
    Buffer::MemoryBuffer copy(targetRange.startAddress, targetRange.dataLength);
    if (areas.empty()) {
        copy.mergeMemoryBuffer(source);
    } else {
        const std::uint64_t sourceStart = source.getStartAddress();
        const std::uint64_t sourceEnd = sourceStart + source.getDataLength();
        for (const Buffer::MemoryArea& area : areas) {
            const std::uint64_t areaEnd = endOf(area.startAddress, area.dataLength);
            // An area wholly outside the source must be skipped here, otherwise windowEnd -
            // windowStart below would wrap to a huge length.
            if (areaEnd <= sourceStart || area.startAddress >= sourceEnd) {
                continue;
            }
            // For a source covering 0x100 to 0x200, the area (0x1F0, 0x40) is cut to start 0x1F0
            // and length 0x10.
            const std::uint64_t windowStart = std::max(area.startAddress, sourceStart);
            const std::uint64_t windowEnd = std::min(areaEnd, sourceEnd);
            copy.mergeMemoryBuffer(source.extractMemory(windowStart, windowEnd - windowStart));
        }
    }
    copy.setByteOrder(source.getByteOrder());
    return copy;
}

bool CmdNewBuffer::storeResult(Parser::VariableStore& store, Buffer::MemoryBuffer& result) const
{
    result.setByteOrder(byteOrder);
    // The separate flag allows 0 as a requested start address. Byte order and start are set before
    // the insert, since the insert may move the contents out of `result`.
    if (hasStartAddress) {
        result.setStartingAddress(startAddress);
    }
    // try_emplace leaves `result` untouched when the name exists: the first
    // buffer of a name stays, the new one is dropped.
    store.bufferVariables.try_emplace(bufferName, std::move(result));
    return true;
}

bool CmdNewBuffer::execute(Parser::VariableStore& store)
{
    const Buffer::MemoryArea range = requestedRange();
    if (sourceKind == FromFile) {
        // The reader receives both range and areas, so the image is stored without a pass through
        // copyAreas.
        Buffer::MemoryBuffer image;
        if (!readFileImage(fileName, isRawBinaryFile, range, areas, showMessages, image)) return false;
        return storeResult(store, image);
    }

    // The limits of the memory image still allow some 12 GiB per buffer;
    // running out of storage below them ends this command, not the run.
    try {
        if (sourceKind == FromBuffers) {
            // A deque keeps its elements in place on push_back, so the pointers held in `merged`
            // stay valid while more copies are added; a vector could move them.
            std::deque<Buffer::MemoryBuffer> copies;
            std::vector<const Buffer::MemoryBuffer*> merged;
            std::deque<Buffer::MemoryArea> copyRanges;
            for (const std::string& name : sourceBufferNames) {
                const auto found = store.bufferVariables.find(name);
                if (found == store.bufferVariables.end()) {
                    return reportMissingName(BufferVariablePrefix, name, showMessages);
                }
                const Buffer::MemoryBuffer& source = found->second;
                if (areas.empty()) {
                    // Without areas the copy would equal its source element
                    // for element: the stored buffer itself is merged.
                    merged.push_back(&source);
                } else {
                    copies.push_back(copyAreas(
                        source, Buffer::MemoryArea(source.getStartAddress(), source.getDataLength())));
                    merged.push_back(&copies.back());
                }
                copyRanges.emplace_back(merged.back()->getStartAddress(), merged.back()->getDataLength());
            }
            // copyRanges counts only when range is unset. Sources (0, 0x10) and (0x40, 0x10) then
            // give a buffer of 0x50 bytes starting at 0.
            const Buffer::MemoryArea target = range.isUnset() ? boundingRange(copyRanges) : range;
            Buffer::MemoryBuffer result =
                Buffer::MemoryBuffer::mergedImage(target.startAddress, target.dataLength, merged);
            // The pointers are dropped before the copies they refer to, and the copies before the
            // result is stored, as they are no longer needed.
            merged.clear();
            copies.clear();
            return storeResult(store, result);
        }
        if (sourceKind == FromValues) {
            std::vector<Buffer::DataElement> pattern;
            pattern.reserve(hexList.size());
            for (std::uint32_t value : hexList) {
                pattern.emplace_back(static_cast<std::uint8_t>(value & 0xFFu), 0, 1);
            }
            // The values sit at addresses from 0 upwards, so areas and range address them by list
            // index: the area (2, 3) selects the entries 2, 3 and 4.
            Buffer::MemoryBuffer values(0, pattern.size());
            values.fillMemory(pattern, 0);
            Buffer::MemoryBuffer result = copyAreas(values, range);
            return storeResult(store, result);
        }
        // Any other source kind uses the range alone; with neither bufferRange nor areas set, that
        // is a buffer of length 0 at address 0.
        Buffer::MemoryBuffer result(range.startAddress, range.dataLength);
        return storeResult(store, result);
    } catch (const std::bad_alloc&) {
        if (showMessages) {
            printLine("Error: Buffer " + bufferName + " could not be created, not enough memory !");
            printLine("Operation aborted.");
        }
        return false;
    }
}

}  // namespace WrapperLib
}  // namespace Parser
