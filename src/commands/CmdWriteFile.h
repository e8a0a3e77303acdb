#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "commands/CmdApi.h"
#include "io/export/EmbeddedC_AssemblerOutputStyle.h"
#include "io/export/IntelHexOutputStyle.h"
#include "io/export/MotorolaS_OutputStyle.h"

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

    std::string fileName;
    std::deque<std::string> exportList;
    std::uint64_t executionStartAddress = 0;
    bool hasExecutionStartAddress = false;
    std::uint32_t exportFormat = Unspecified;
    bool showMessages = false;
    Io::Export::MotorolaS_OutputStyle motorolaStyle;
    Io::Export::IntelHexOutputStyle intelHexStyle;
    Io::Export::EmbeddedC_AssemblerOutputStyle embeddedCStyle;
};

}  // namespace WrapperLib
}  // namespace Parser
