#pragma once

#include "commands/CmdPrintText.h"

namespace Parser {
namespace WrapperLib {

// PRINT_HASH keeps the digest's name in the inherited `text` and has a
// message flag of its own; the inherited flag stays false.
class CmdPrintHash : public CmdPrintText {
public:
    CmdPrintHash() = default;
    ~CmdPrintHash() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return PrintHash; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
