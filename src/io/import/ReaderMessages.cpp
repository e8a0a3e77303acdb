/*
 * Composes reader messages as whole strings before they reach standard output, and creates window
 * images whose refusal is reported through the image's own fill.
 */
#include "io/import/ReaderMessages.h"

#include <iostream>
#include <sstream>
#include <vector>

namespace Io {
namespace Import {

void printReaderMessage(const std::string& text)
{
    // Unformatted output, so a width or fill character left set on std::cout cannot pad the text.
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
}

std::string informationBlock(const char* className, std::uint64_t dataLength, std::uint64_t minAddress,
                             std::uint64_t maxAddress)
{
    std::ostringstream text;
    // The "(int)" is literal text; the values print as unsigned 64-bit numbers, so 4294967296
    // appears in full.
    text << "Information about current " << className << " Object\n"
         << "dataLength: (int)" << dataLength << "\n"
         << "minAddress: (int)" << minAddress << "\n"
         << "maxAddress: (int)" << maxAddress << "\n";
    return text.str();
}

void printFileMessage(const std::string& fileName, const std::string& tail)
{
    std::ostringstream text;
    text << "file: " << fileName << tail << "\n";
    printReaderMessage(text.str());
}

Buffer::MemoryBuffer makeWindowImage(std::uint64_t startAddress, std::uint64_t dataLength, bool& built)
{
    Buffer::MemoryBuffer image(startAddress, dataLength);
    // A refusal shows as a length mismatch: 16 elements requested and 0 held gives false, while 0
    // requested and 0 held counts as built.
    built = image.getDataLength() == dataLength;
    if (!built) {
        // The refused image is empty at startAddress; a fill over dataLength
        // elements gives the memory image's own "too many" report.
        image.fillMemory(std::vector<Buffer::DataElement>(1), startAddress, dataLength);
    }
    return image;
}

}  // namespace Import
}  // namespace Io
