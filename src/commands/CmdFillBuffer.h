/*
 * Declares the command that overwrites bytes of a buffer already in the variable store. fillKind
 * decides which of the other fields execute reads; those of the sources not chosen are ignored.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "buffer/MemoryArea.h"
#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

enum FillSource : std::uint32_t {
    WithFiller = 1,
    WithValues = 2,
    WithString = 3,
    WithCrc = 4,
    WithHash = 5
};

class CmdFillBuffer : public CmdApi {
public:
    CmdFillBuffer() = default;
    ~CmdFillBuffer() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return FillBuffer; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    // One fill value per character of the text; the fill kind becomes WithString.
    void setFillString(const std::string& text);

    std::string bufferName;
    // Zero matches no FillSource: execute then leaves the buffer unchanged and still returns true.
    std::uint32_t fillKind = 0;
    std::string crcName;
    std::string hashName;
    std::deque<Buffer::MemoryArea> areas;
    std::vector<std::uint32_t> fillValues;
    // Read for WithCrc alone; Buffer::Unspecified defers to the byte order of the buffer being
    // filled.
    std::uint32_t byteOrder = 0;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
