#pragma once

#include <deque>
#include <string>

#include "buffer/MemoryArea.h"
#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

class CmdPrintBuffer : public CmdApi {
public:
    CmdPrintBuffer() = default;
    ~CmdPrintBuffer() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return PrintBuffer; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    std::string bufferName;
    std::deque<Buffer::MemoryArea> areas;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
