#include "commands/FileImage.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <sstream>

#include "commands/CommandMessages.h"
#include "io/import/GenericInFile.h"
#include "platform/LargePages.h"

namespace Parser {
namespace WrapperLib {

namespace {

// A detected image file may span at most this many addresses unless the
// script gives a smaller fixed range.
constexpr std::uint64_t maximumDetectedLength = 0xFFFFFFFull;

// Readers that cap their length there (the S-record reader over a span of
// 2^32 addresses or more) still hold and serve the data beyond the cap.
constexpr std::uint64_t readerLengthCap = 0xFFFFFFFFull;

// Merges into target the reader's image of [start, start + length) clipped
// to the target's own range: what lies outside it would be dropped by the
// merge anyway, so it is never built. The target is a fresh image, and the
// window image of an address depends on that address alone (its file byte,
// or a fresh element), so laying the file's bytes straight over the target
// gives what merging the window image would, also where areas overlap,
// without a second image of the window.
void mergeClipped(Io::Import::QuarnelImportApi& reader, Buffer::MemoryBuffer& target, std::uint64_t start,
                  std::uint64_t length)
{
    const std::uint64_t targetStart = target.getStartAddress();
    const std::uint64_t targetEnd = targetStart + target.getDataLength();
    const std::uint64_t from = std::max(start, targetStart);
    const std::uint64_t to = std::min(start + length, targetEnd);
    if (from >= to) return;
    reader.overlayWindow(target, from, to - from);
}

// The image of the file over range, area by area or whole.
Buffer::MemoryBuffer buildFromReader(Io::Import::QuarnelImportApi& reader, const Buffer::MemoryArea& range,
                                     bool rangeGiven, const std::deque<Buffer::MemoryArea>& areas)
{
    if (areas.empty() && !rangeGiven) {
        // The range is the file's own: its whole image is the result, and
        // merging it into a second image of the same range would only copy it.
        if (Buffer::MemoryBuffer::acceptsRange(range.startAddress, range.dataLength)) {
            return reader.takeWindow(range.startAddress, range.dataLength);
        }
        // An image the memory image refuses: the range's own refusal, then
        // the reader's, which reports without reading or allocating anything.
        Buffer::MemoryBuffer result(range.startAddress, range.dataLength);
        result.mergeMemoryBuffer(reader.getMemory());
        return result;
    }

    if (areas.empty() && Buffer::MemoryBuffer::acceptsRange(range.startAddress, range.dataLength)) {
        // The file's data inside the range is all the image holds.
        return reader.takeWindow(range.startAddress, range.dataLength);
    }
    Buffer::MemoryBuffer result(range.startAddress, range.dataLength);
    if (areas.empty()) {
        // Only the part of the file's data inside the range is read, so a
        // sparse or very wide file still yields the data of a fixed range.
        const std::uint64_t start = reader.getStartAddress();
        const std::uint64_t length = reader.getDataLength();
        mergeClipped(reader, result, start, length >= readerLengthCap ? UINT64_MAX - start : length);
        return result;
    }
    for (const Buffer::MemoryArea& area : areas) {
        // The reader judges the area as written: a length of 0 gives nothing,
        // a start below the data its refusal, a length the memory image
        // refuses that image's reports. Those paths allocate nothing.
        if (area.dataLength == 0) continue;
        if (area.startAddress < reader.getStartAddress() ||
            !Buffer::MemoryBuffer::acceptsRange(area.startAddress, area.dataLength)) {
            reader.getMemory(area.startAddress, area.dataLength);
            continue;
        }
        mergeClipped(reader, result, area.startAddress, area.dataLength);
    }
    return result;
}

// The addresses a reader must keep for a fixed range: the data outside it
// would be dropped by the merge anyway.
Io::Import::KeptAddresses keptFor(const Buffer::MemoryArea& range, bool rangeGiven)
{
    Io::Import::KeptAddresses kept;
    if (rangeGiven && range.dataLength > 0 && range.dataLength - 1 <= UINT64_MAX - range.startAddress) {
        kept.first = range.startAddress;
        kept.last = range.startAddress + (range.dataLength - 1);
    }
    return kept;
}

}  // namespace

bool readFileImage(const std::string& fileName, bool rawBinary, const Buffer::MemoryArea& requestedRange,
                   const std::deque<Buffer::MemoryArea>& areas, bool showMessages, Buffer::MemoryBuffer& image)
{
    try {
        const bool rangeGiven = !requestedRange.isUnset();
        std::unique_ptr<Io::Import::GenericInFile> reader;
        if (rawBinary) {
            reader.reset(new Io::Import::GenericInFile(fileName.c_str(), Io::Import::GenericInFile::ForceRawBinary()));
        } else {
            reader.reset(new Io::Import::GenericInFile(fileName.c_str(), keptFor(requestedRange, rangeGiven)));
        }

        Buffer::MemoryArea range = requestedRange;
        if (!rangeGiven) {
            range.startAddress = reader->getStartAddress();
            range.dataLength = reader->getDataLength();
        }
        if (!rawBinary && range.dataLength > maximumDetectedLength) {
            if (showMessages) {
                std::ostringstream line;
                line << "Error: Buffer Length 0x" << std::hex << range.dataLength
                     << " is too big 0xFFF FFFF is the maximum!";
                printLine(line.str());
                printLine("Use Param -useBufferRange= to create a fixed length Buffer of the size.");
            }
            return false;
        }

        image = buildFromReader(*reader, range, rangeGiven, areas);
        reader.reset();
        Platform::returnFreedMemory();
        return true;
    } catch (const std::exception&) {
        if (showMessages) {
            printLine("Error: File " + fileName + " could not be opened !");
            printLine("Operation aborted. Maybe stack overflow, buffer too big");
        }
        return false;
    }
}

}  // namespace WrapperLib
}  // namespace Parser
