#include "io/export/EmbeddedC_AssemblerOutFile.h"

#include <algorithm>
#include <boost/algorithm/string/replace.hpp>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "buffer/ElementValues.h"
#include "buffer/MemoryBuffer.h"
#include "io/export/ConcatenatedBytes.h"
#include "io/HexDigits.h"
#include "io/export/TextBlocks.h"

namespace Io {
namespace Export {

namespace {

// The bytes of one block of data lines.
constexpr std::uint64_t DataBlockBytes = 1u << 16;

bool isC_Array(std::uint32_t elementsPerLine)
{
    return elementsPerLine == CArrayAttributeSection || elementsPerLine == CArraySectionKeyword;
}

// A dot followed by one or more letters, digits or underscores, as a whole:
// such a name is an assembler section.
bool isAssemblerSectionName(const std::string& name)
{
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
    const std::uint64_t held = bufferEnds.empty() ? 0 : bufferEnds.back();
    const std::uint64_t length = buffer.getDataLength();
    if (length == 0 || !fitsBehind(held, length, "EmbeddedC_AssemblerOutFile")) return;
    memoryBuffers.push_back(&buffer);
    bufferEnds.push_back(held + length);
}

std::string EmbeddedC_AssemblerOutFile::currentTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%Y-%m-%d %X");
    return text.str();
}

std::string EmbeddedC_AssemblerOutFile::replaceKeys(const std::string& text, const std::string& time) const
{
    std::ostringstream size;
    size << "0x" << std::hex << std::nouppercase << (bufferEnds.empty() ? 0 : bufferEnds.back());
    std::string replaced = text;
    boost::algorithm::replace_all(replaced, "@size", size.str());
    boost::algorithm::replace_all(replaced, "@time", time);
    boost::algorithm::replace_all(replaced, "@elementsPerLine", std::to_string(outputStyle.elementsPerLine));
    return replaced;
}

EmbeddedC_AssemblerOutFile::LineForm EmbeddedC_AssemblerOutFile::lineForm() const
{
    const bool cArray = isC_Array(outputStyle.elementsPerLine);
    const std::size_t perLine = cArray ? 16 : outputStyle.elementsPerLine;
    const std::uint64_t count = bufferEnds.empty() ? 0 : bufferEnds.back();
    // perLine 0 puts every byte on one line.
    const std::size_t lineLength = perLine == 0 ? static_cast<std::size_t>(std::max<std::uint64_t>(count, 1)) : perLine;
    return LineForm{lineLength, cArray ? std::string() : outputStyle.linePrefix, cArray ? ",\n" : "\n"};
}

std::vector<std::size_t> EmbeddedC_AssemblerOutFile::dataBlockChars(const LineForm& form) const
{
    const std::uint64_t count = bufferEnds.empty() ? 0 : bufferEnds.back();
    const std::uint64_t length = form.lineLength;
    const std::size_t elementChars = outputStyle.elementPrefix.size() + 2;
    std::vector<std::size_t> chars;
    for (std::uint64_t first = 0; first < count; first += DataBlockBytes) {
        const std::uint64_t end = std::min(count, first + DataBlockBytes);
        // Lines that begin at a multiple of the line length in [first, end),
        // and those that end in it: before a multiple, or at the last byte.
        const std::uint64_t starts = (end + length - 1) / length - (first + length - 1) / length;
        std::uint64_t ends = end / length - first / length;
        if (end == count && count % length != 0) ++ends;
        chars.push_back(static_cast<std::size_t>((end - first) * elementChars +
                                                 (end - first - starts) * outputStyle.elementSeparator.size() +
                                                 starts * form.linePrefix.size() + ends * form.lineEnd.size()));
    }
    return chars;
}

char* EmbeddedC_AssemblerOutFile::renderDataBlock(std::size_t block, const LineForm& form, char* out,
                                                  std::vector<std::uint8_t>& values) const
{
    const std::uint64_t count = bufferEnds.back();
    const std::uint64_t first = block * DataBlockBytes;
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(DataBlockBytes, count - first));
    // The block's values, from as many buffers as it reaches into.
    if (values.size() < size) values.resize(size);
    std::size_t b = static_cast<std::size_t>(std::upper_bound(bufferEnds.begin(), bufferEnds.end(), first) -
                                             bufferEnds.begin());
    for (std::size_t taken = 0; taken < size; ++b) {
        const std::uint64_t bufferStart = b == 0 ? 0 : bufferEnds[b - 1];
        const std::uint64_t from = first + taken - bufferStart;
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(size - taken, bufferEnds[b] - first - taken));
        Buffer::copyElementValues(values.data() + taken, memoryBuffers[b]->dataElementsRef().data() + from, part);
        taken += part;
    }

    const std::string& prefix = outputStyle.elementPrefix;
    const std::string& separator = outputStyle.elementSeparator;
    const auto put = [&out](const std::string& text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t at = first + i;
        put(at % form.lineLength == 0 ? form.linePrefix : separator);
        put(prefix);
        out = writeHexPairs(out, &values[i], 1);
        if ((at + 1) % form.lineLength == 0 || at + 1 == count) put(form.lineEnd);
    }
    return out;
}

std::deque<std::string> EmbeddedC_AssemblerOutFile::openingStrings(const std::string& time) const
{
    const std::uint32_t elementsPerLine = outputStyle.elementsPerLine;
    const std::string& section = outputStyle.sectionName;
    std::deque<std::string> strings;

    std::string header = replaceKeys(outputStyle.header, time);
    if (!header.empty()) strings.push_back(std::move(header));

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
    return strings;
}

std::string EmbeddedC_AssemblerOutFile::footerString(const std::string& time) const
{
    return replaceKeys(isC_Array(outputStyle.elementsPerLine) ? std::string("};") : outputStyle.footer, time);
}

std::deque<std::string> EmbeddedC_AssemblerOutFile::renderFile(const std::string& time) const
{
    std::deque<std::string> strings = openingStrings(time);
    const LineForm form = lineForm();
    for (std::string& piece : renderTextBlocks(
             dataBlockChars(form),
             [&](std::size_t block, char* out, std::vector<std::uint8_t>& values) {
                 return renderDataBlock(block, form, out, values);
             },
             getPieceSize())) {
        strings.push_back(std::move(piece));
    }
    std::string footer = footerString(time);
    if (!footer.empty()) strings.push_back(std::move(footer));
    return strings;
}

void EmbeddedC_AssemblerOutFile::writeFile()
{
    // The time is read once, for the header and the footer alike.
    const std::string time = currentTime();
    const LineForm form = lineForm();
    Io::TextOutStream out(fileName);
    for (const std::string& text : openingStrings(time)) out.write(text);
    writeTextBlocks(
        out, dataBlockChars(form),
        [&](std::size_t block, char* out, std::vector<std::uint8_t>& values) {
            return renderDataBlock(block, form, out, values);
        },
        getPieceSize());
    out.write(footerString(time));
    out.commit();
}

}  // namespace Export
}  // namespace Io
