#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "buffer/MemoryArea.h"
#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

enum BufferSource : std::uint32_t {
    Empty = 0,
    FromFile = 1,
    FromValues = 2,
    FromBuffers = 3
};

class CmdNewBuffer : public CmdApi {
public:
    CmdNewBuffer() = default;
    ~CmdNewBuffer() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return NewBuffer; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    std::string bufferName;
    std::uint64_t startAddress = 0;
    bool hasStartAddress = false;
    std::string fileName;
    bool isRawBinaryFile = false;
    std::uint32_t sourceKind = Empty;
    std::uint32_t byteOrder = 0;
    Buffer::MemoryArea bufferRange;
    std::deque<Buffer::MemoryArea> areas;
    std::vector<std::uint32_t> hexList;
    std::deque<std::string> sourceBufferNames;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
