#include "io/import/RawBinaryInFile.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "io/import/ReaderMessages.h"
#include "platform/ParallelTasks.h"

namespace Io {
namespace Import {

namespace {
constexpr std::uint64_t maximumElements = 0xFFFFFFFFull;
constexpr std::uint64_t patternChunk = 1u << 16;
constexpr std::uint64_t taskElements = 1u << 20;
}  // namespace

// No more than maximumElements bytes are ever served: a larger file is
// measured, not read, so that its refusals cost no gigabytes.
RawBinaryInFile::RawBinaryInFile(const char* name) : BinaryInFile(name, maximumElements)
{
    const std::uint64_t size = fileSize;
    if (size <= maximumElements) {
        dataLength = size;
        return;
    }
    std::ostringstream text;
    text << "RawBinaryInFile(constructor-Operation). The information extracted from output file, contains too much DataElements.\n"
         << "  The max possible amount of Elements is : (int)" << maximumElements << "\n"
         << "  The dataLength is changed from: (int)" << size << " to: (int)" << maximumElements << "\n";
    printReaderMessage(text.str());
    dataLength = maximumElements;
}

void RawBinaryInFile::applyBytes(Buffer::MemoryBuffer& target, std::uint64_t from, std::uint64_t to) const
{
    // A file too large to hold gives only the window asked for.
    std::vector<char> window;
    const char* first = nullptr;
    if (bytesInMemory()) {
        first = bytes.data() + from;
    } else {
        window.resize(static_cast<std::size_t>(to - from));
        readBytes(from, window.size(), window.data());
        first = window.data();
    }
    // Stretches of the image are filled side by side: each task fills its own
    // addresses through a pattern of its own.
    const std::uint64_t tasks = (to - from + taskElements - 1) / taskElements;
    Platform::runParallelTasks(static_cast<std::size_t>(tasks), [&](std::size_t task) {
        std::uint64_t at = from + task * taskElements;
        const std::uint64_t end = std::min(to, at + taskElements);
        // Every element of the pattern is valid data with filler 0: only the
        // data byte changes from one chunk to the next.
        std::vector<Buffer::DataElement> pattern(static_cast<std::size_t>(std::min(patternChunk, end - at)),
                                                 Buffer::DataElement(0, 0, 1));
        while (at < end) {
            const std::uint64_t count = std::min(patternChunk, end - at);
            pattern.resize(static_cast<std::size_t>(count));
            const unsigned char* source = reinterpret_cast<const unsigned char*>(first) + (at - from);
            Buffer::DataElement* element = pattern.data();
            for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) element[i].data = source[i];
            target.fillMemory(pattern, at, count);
            at += count;
        }
    });
}

Buffer::MemoryBuffer RawBinaryInFile::getMemory()
{
    const std::uint64_t length = getDataLength();
    const std::uint64_t start = getStartAddress();
    return getMemory(start, length);
}

Buffer::MemoryBuffer RawBinaryInFile::getMemory(std::uint64_t startAddress, std::uint64_t length)
{
    if (length == 0) return Buffer::MemoryBuffer(startAddress, 0);
    bool built = false;
    Buffer::MemoryBuffer image = makeWindowImage(startAddress, length, built);
    if (built && startAddress < dataLength) {
        applyBytes(image, startAddress, std::min(dataLength, startAddress + length));
    }
    return image;
}

void RawBinaryInFile::overlayWindow(Buffer::MemoryBuffer& target, std::uint64_t startAddress, std::uint64_t length)
{
    // The bytes getMemory would put into the window image.
    if (length != 0 && startAddress < dataLength) {
        applyBytes(target, startAddress, std::min(dataLength, startAddress + length));
    }
}

std::deque<Buffer::MemoryArea> RawBinaryInFile::getMemoryAreas()
{
    return std::deque<Buffer::MemoryArea>{Buffer::MemoryArea(0, dataLength)};
}

void RawBinaryInFile::fillMemoryBuffer(Buffer::MemoryBuffer& target)
{
    const std::uint64_t startAddress = target.getStartAddress();
    const std::uint64_t length = target.getDataLength();
    if (startAddress > dataLength || length > dataLength - startAddress) {
        std::ostringstream text;
        text << "  Possible max range could be from int [" << 0 << " to " << dataLength << "].\n"
             << informationBlock("RawBinaryInFile", dataLength, 0, minAddress + dataLength);
        printReaderMessage(text.str());
        return;
    }
    if (length == 0) {
        // The empty element list reaches the memory image's empty-pattern report.
        target.fillMemory(std::vector<Buffer::DataElement>(), startAddress, 0);
        return;
    }
    applyBytes(target, startAddress, startAddress + length);
}

}  // namespace Import
}  // namespace Io
