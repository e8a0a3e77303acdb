#include "commands/CmdPrintBuffer.h"

#include <iostream>

#include "commands/CommandMessages.h"
#include "io/HexDigits.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

constexpr std::size_t elementsPerLine = 13;
const char* const lineStart = "     ";

// A dump of a large image is written in pieces of whole lines, so that its
// text never has to exist in memory at once (a 16 MiB image gives 185 MB).
constexpr std::size_t flushThreshold = 1u << 16;

// An element's value is one byte, so its entry " 0x000000XY" is one of 256
// texts; looking them up keeps the dump of a large image cheap.
constexpr std::size_t entryLength = 11;

struct EntryTable {
    char text[256][entryLength];
    EntryTable()
    {
        for (unsigned value = 0; value < 256; ++value) {
            std::string entry = " 0x";
            Io::appendEightDigitHex(entry, value);
            entry.copy(text[value], entryLength);
        }
    }
};

}  // namespace

void CmdPrintBuffer::printDump(std::ostream& out, const Buffer::MemoryBuffer& buffer)
{
    std::string text;
    text.reserve(flushThreshold + 256);
    text += "    Content Area (0x";
    Io::appendEightDigitHex(text, buffer.getStartAddress());
    text += " , 0x";
    Io::appendEightDigitHex(text, buffer.getDataLength());
    text += ")\n";
    text += lineStart;

    static const EntryTable entries;
    std::size_t column = 0;
    for (const Buffer::DataElement& element : buffer.dataElementsRef()) {
        text.append(entries.text[element.value()], entryLength);
        if (++column == elementsPerLine) {
            column = 0;
            text += '\n';
            if (text.size() >= flushThreshold) {
                out.write(text.data(), static_cast<std::streamsize>(text.size()));
                text.clear();
            }
            text += lineStart;
        }
    }
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
}

bool CmdPrintBuffer::execute(Parser::VariableStore& store)
{
    const auto found = store.bufferVariables.find(bufferName);
    if (found == store.bufferVariables.end()) {
        return reportMissingName(BufferVariablePrefix, bufferName, showMessages);
    }
    const Buffer::MemoryBuffer& buffer = found->second;

    if (showMessages) {
        printLine("Buffer : " + bufferName);
        printLine("  StartAddress: 0x" + Io::toEightDigitHex(buffer.getStartAddress()));
        printLine("  DataLength  : 0x" + Io::toEightDigitHex(buffer.getDataLength()));
    }
    // The dump does not depend on the message flag.
    if (areas.empty()) {
        printDump(std::cout, buffer);
        return true;
    }
    // Areas are not clipped: one outside the buffer gets extractMemory's
    // report and the dump of the empty buffer it returns.
    for (const Buffer::MemoryArea& area : areas) {
        printDump(std::cout, buffer.extractMemory(area.startAddress, area.dataLength));
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
