/*
 * Declares the command that prints one stored CRC; it holds just the name to look up and the
 * message flag.
 */
#pragma once

#include <string>

#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

class CmdPrintCrc : public CmdApi {
public:
    CmdPrintCrc() = default;
    ~CmdPrintCrc() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return PrintCrc; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    // Must match the name under which the CRC was stored.
    std::string crcName;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
