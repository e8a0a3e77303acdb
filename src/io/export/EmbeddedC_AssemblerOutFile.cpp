/*
 * Turns collected bytes into source text, either assembler data lines or a C array placed in a
 * linker section, and writes that text to a file. insertMemoryBuffer gathers the bytes in
 * dataBytes; writeFile then has renderFile build the header, section opening, data lines and
 * footer as strings and hands them to writeLines. The style's elementsPerLine selects the form as
 * well as the line length. Buffers have to be inserted before writeFile, because the data lines
 * and "@size" are taken from dataBytes at that moment.
 */
#include "io/export/EmbeddedC_AssemblerOutFile.h"

#include <boost/algorithm/string/replace.hpp>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "io/export/ConcatenatedBytes.h"
#include "io/HexDigits.h"

namespace Io {
namespace Export {

namespace {

// 98 and 99 select a form and are not widths, so assembler lines of 98 or 99 bytes cannot be asked
// for.
bool isC_Array(std::uint32_t elementsPerLine)
{
    return elementsPerLine == CArrayAttributeSection || elementsPerLine == CArraySectionKeyword;
}

// A dot followed by one or more letters, digits or underscores, as a whole:
// such a name is an assembler section.
bool isAssemblerSectionName(const std::string& name)
{
    // ".text" passes; "." is too short, and ".text.init" fails at its second dot.
    if (name.size() < 2 || name[0] != '.') return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word) return false;
    }
    return true;
}

}  // namespace

EmbeddedC_AssemblerOutFile::EmbeddedC_AssemblerOutFile(const char* fileName,
                                                       const EmbeddedC_AssemblerOutputStyle& style)
    : Io::TextOutFile(fileName), outputStyle(style)
{
}

void EmbeddedC_AssemblerOutFile::insertMemoryBuffer(const Buffer::MemoryBuffer& buffer)
{
    appendConcatenated(dataBytes, buffer, "EmbeddedC_AssemblerOutFile");
}

std::string EmbeddedC_AssemblerOutFile::currentTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    // The classic locale fixes %X to the form 14:05:09, whatever global locale is set.
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%Y-%m-%d %X");
    return text.str();
}

std::string EmbeddedC_AssemblerOutFile::replaceKeys(const std::string& text, const std::string& time) const
{
    // "@size" becomes the number of collected bytes in lower-case hex: 20 bytes give 0x14.
    std::ostringstream size;
    size << "0x" << std::hex << std::nouppercase << dataBytes.size();
    std::string replaced = text;
    boost::algorithm::replace_all(replaced, "@size", size.str());
    boost::algorithm::replace_all(replaced, "@time", time);
    boost::algorithm::replace_all(replaced, "@elementsPerLine", std::to_string(outputStyle.elementsPerLine));
    return replaced;
}

std::string EmbeddedC_AssemblerOutFile::dataLines() const
{
    const bool cArray = isC_Array(outputStyle.elementsPerLine);
    const std::size_t perLine = cArray ? 16 : outputStyle.elementsPerLine;
    const std::string& linePrefix = cArray ? std::string() : outputStyle.linePrefix;
    // The comma also follows the last line, which C permits in an initializer. Inside a line only
    // the style's separator stands between elements, so a C array needs one that contains a comma.
    const char* lineEnd = cArray ? ",\n" : "\n";
    const std::size_t lineEndSize = cArray ? 2 : 1;
    const std::string& elementPrefix = outputStyle.elementPrefix;
    const std::string& separator = outputStyle.elementSeparator;

    const std::size_t count = dataBytes.size();
    if (count == 0) return std::string();
    // perLine 0 puts every byte on one line.
    const std::size_t lineLength = perLine == 0 ? count : perLine;
    // Rounds up: 20 bytes at 16 a line give (20 + 15) / 16 = 2 lines, of 16 and 4 bytes.
    const std::size_t lines = (count + lineLength - 1) / lineLength;

    std::string text;
    // Counts a separator for each byte, one more per line than is written, so the text does not
    // have to grow.
    text.reserve(count * (elementPrefix.size() + 2 + separator.size()) + lines * (linePrefix.size() + lineEndSize));
    for (std::size_t first = 0; first < count; first += lineLength) {
        const std::size_t last = count - first < lineLength ? count : first + lineLength;
        text += linePrefix;
        for (std::size_t i = first; i < last; ++i) {
            if (i != first) text += separator;
            text += elementPrefix;
            appendHexByte(text, dataBytes[i]);
        }
        text.append(lineEnd, lineEndSize);
    }
    return text;
}

std::deque<std::string> EmbeddedC_AssemblerOutFile::renderFile(const std::string& time) const
{
    const std::uint32_t elementsPerLine = outputStyle.elementsPerLine;
    const std::string& section = outputStyle.sectionName;
    // The strings are joined with nothing between them, so a header has to bring its own line end
    // before a C array declaration.
    std::deque<std::string> strings;

    std::string header = replaceKeys(outputStyle.header, time);
    if (!header.empty()) strings.push_back(std::move(header));
    const std::string footer = replaceKeys(isC_Array(elementsPerLine) ? std::string("};") : outputStyle.footer, time);

    if (!section.empty()) {
        if (isAssemblerSectionName(section)) {
            strings.push_back("\n\n#pragma asm");
            strings.push_back("\n\n.section \"" + section + "\"\n");
        } else if (elementsPerLine == CArraySectionKeyword) {
            strings.push_back("const unsigned char " + section + "Array[] __section__(\"." + section + "\") =");
            strings.push_back("{\n");
        } else if (elementsPerLine == CArrayAttributeSection) {
            strings.push_back("const unsigned char " + section + "Array[] __attribute__((section(\"." + section +
                              "\"), used)) =");
            strings.push_back("{\n");
        } else {
            strings.push_back("\n\n#pragma section CODE=" + section);
            strings.push_back("\n\n#pragma asm\n\n");
        }
    }

    std::string data = dataLines();
    // Without data the header, section lines and footer are still written.
    if (!data.empty()) strings.push_back(std::move(data));
    if (!footer.empty()) strings.push_back(footer);
    return strings;
}

void EmbeddedC_AssemblerOutFile::writeFile()
{
    writeLines(renderFile(currentTime()));
}

}  // namespace Export
}  // namespace Io
