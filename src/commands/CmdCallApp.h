#pragma once

#include <string>
#include <vector>

#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

class CmdCallApp : public CmdApi {
public:
    CmdCallApp() = default;
    ~CmdCallApp() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return CallApp; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    std::string arguments;
    std::string appLocation;
    // Ordered by decreasing length; equal lengths keep script order.
    std::vector<std::string> resolveSymbolNames;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
