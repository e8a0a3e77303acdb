#pragma once

#include <deque>
#include <ostream>
#include <string>

#include "buffer/MemoryArea.h"
#include "buffer/MemoryBuffer.h"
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

    // The "Content Area" block of one buffer: its start and length, then the
    // value of every element, 13 to a line.
    static void printDump(std::ostream& out, const Buffer::MemoryBuffer& buffer);

    std::string bufferName;
    std::deque<Buffer::MemoryArea> areas;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
