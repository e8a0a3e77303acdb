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
class EmbeddedC_AssemblerOutFile : public Io::TextOutFile, public QuarnelExportApi {
public:
    EmbeddedC_AssemblerOutFile(const char* fileName, const EmbeddedC_AssemblerOutputStyle& style);
    ~EmbeddedC_AssemblerOutFile() override = default;

    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t) override {}

    // The strings of the file in order, "@time" replaced by `time`. A string
    // need not end a line: the next one may continue it.
    std::deque<std::string> renderFile(const std::string& time) const;

    // The local time as "@time" gives it: "%Y-%m-%d %X" in the C locale.
    static std::string currentTime();

    const std::vector<unsigned char>& getDataBytes() const { return dataBytes; }

private:
    std::string replaceKeys(const std::string& text, const std::string& time) const;
    std::string dataLines() const;

    EmbeddedC_AssemblerOutputStyle outputStyle;
    std::vector<unsigned char> dataBytes;
};

}  // namespace Export
}  // namespace Io
