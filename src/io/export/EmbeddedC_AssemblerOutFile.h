#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "io/TextOutFile.h"
#include "io/export/EmbeddedC_AssemblerOutputStyle.h"
#include "io/export/QuarnelExportApi.h"

namespace Io {
namespace Export {

// Writes the values of all buffers, one after the other, as source text for a
// firmware build: an assembler data block or a C array in a linker section.
// The writer refers to the inserted buffers until it has written the file:
// they must stay as they are until then.
class EmbeddedC_AssemblerOutFile : public Io::TextOutFile, public QuarnelExportApi {
public:
    EmbeddedC_AssemblerOutFile(const char* fileName, const EmbeddedC_AssemblerOutputStyle& style);
    ~EmbeddedC_AssemblerOutFile() override = default;

    using QuarnelExportApi::insertMemoryBuffer;
    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    // The data lines are written as they are rendered, a few pieces at a time.
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t) override {}

    // The strings of the file in order, "@time" replaced by `time`, the data
    // lines in pieces of about getPieceSize() characters. A string need not
    // end a line: the next one may continue it.
    std::deque<std::string> renderFile(const std::string& time) const;

    // The local time as "@time" gives it: "%Y-%m-%d %X" in the C locale.
    static std::string currentTime();

private:
    // The layout of the data lines: `lineLength` bytes a line, the last one
    // what is left.
    struct LineForm {
        std::size_t lineLength;
        std::string linePrefix;
        std::string lineEnd;
    };
    std::string replaceKeys(const std::string& text, const std::string& time) const;
    // The header and the section lines.
    std::deque<std::string> openingStrings(const std::string& time) const;
    std::string footerString(const std::string& time) const;
    LineForm lineForm() const;
    // The data lines cut into blocks of a fixed number of bytes (a block may
    // begin or end inside a line), and what each one renders.
    std::vector<std::size_t> dataBlockChars(const LineForm& form) const;
    char* renderDataBlock(std::size_t block, const LineForm& form, char* out, std::vector<std::uint8_t>& values) const;

    EmbeddedC_AssemblerOutputStyle outputStyle;
    std::deque<const Buffer::MemoryBuffer*> memoryBuffers;
    // Where each buffer's bytes end among those of all of them.
    std::vector<std::uint64_t> bufferEnds;
};

}  // namespace Export
}  // namespace Io
