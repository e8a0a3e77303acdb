#pragma once

#include <string>
#include <vector>

#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

class CmdPrintText : public CmdApi {
public:
    CmdPrintText() = default;
    ~CmdPrintText() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return PrintText; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    std::string text;
    std::vector<std::string> resolveSymbolNames;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
