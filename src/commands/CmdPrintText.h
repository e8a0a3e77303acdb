#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/CmdApi.h"
#include "commands/TextCalculator.h"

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
    // Evaluates the text's bracketed expression; none leaves the text as
    // the substitution made it.
    std::shared_ptr<TextCalculator> calculator;
};

}  // namespace WrapperLib
}  // namespace Parser
