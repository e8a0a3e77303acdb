#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "commands/CmdApi.h"
#include "io/export/EmbeddedC_AssemblerOutputStyle.h"
#include "io/export/IntelHexOutputStyle.h"
#include "io/export/MotorolaS_OutputStyle.h"
#include "io/export/QuarnelExportApi.h"

namespace Parser {
namespace WrapperLib {

enum ExportFormatOption : std::uint32_t {
    Unspecified = 0,
    RawBinary = 1,
    IntelHexExtended = 2,
    IntelHexSegment = 3,
    EmbeddedC_Assembler = 4,
    MotorolaS = 5
};

class CmdWriteFile : public CmdApi {
public:
    CmdWriteFile();
    ~CmdWriteFile() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return WriteFile; }
    // The flag also decides whether the writers report their clamped options.
    void setShowMessages(bool flag) override;
    bool getShowMessages() const { return showMessages; }

    // The setters that do more than store: segment addressing comes with the
    // IntelHexSegment format (IntelHexExtended leaves the mode alone), and a
    // start address is remembered as given.
    void setExportFormat(std::uint32_t format)
    {
        exportFormat = format;
        if (format == IntelHexSegment) intelHexStyle.addressingMode = Io::Export::SegmentAddressing;
    }
    void setExecutionStartAddress(std::uint64_t address)
    {
        executionStartAddress = address;
        hasExecutionStartAddress = true;
    }

    std::string fileName;
    std::deque<std::string> exportList;
    std::uint64_t executionStartAddress = 0;
    bool hasExecutionStartAddress = false;
    std::uint32_t exportFormat = Unspecified;
    bool showMessages = false;
    Io::Export::MotorolaS_OutputStyle motorolaStyle;
    Io::Export::IntelHexOutputStyle intelHexStyle;
    Io::Export::EmbeddedC_AssemblerOutputStyle embeddedCStyle;

private:
    // The writer of `exportFormat`; its constructor may report clamped options.
    std::unique_ptr<Io::Export::QuarnelExportApi> createWriter() const;
};

}  // namespace WrapperLib
}  // namespace Parser
