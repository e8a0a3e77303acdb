#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "buffer/MemoryArea.h"
#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

enum CrcType : std::uint32_t {
    CrcType_None = 0,
    Crc8_Standard = 1,
    Crc8_OnesComplement = 2,
    Crc8_TwosComplement = 3,
    Crc8_Eeprom = 4,
    Crc16_Standard = 5,
    Crc16_OnesComplement_BE = 6,
    Crc16_TwosComplement_BE = 7,
    Crc16_Legacy_Rok317_Pym3 = 8,
    Crc16_Ccitt = 9,
    Crc32_Standard = 10,
    Crc32_Tolm = 11,
    Crc32_Vector_AUTOSAR = 12,
    Crc32_ZEB_AUTOSAR_P4 = 13,
    Crc32_Ethernet_Mpeg2 = 14,
    InterpretAsLittleEndian = 15,
    InterpretAsBigEndian = 16,
    Crc16_ibm_sdlc = 17
};

// Folds the bytes into a 32-bit value (mode 1: first byte least significant,
// any other mode: last byte least significant) and returns its four bytes,
// least significant first. Byte k of a longer input is added at bit 8*(k mod 4)
// with carries, modulo 2^32.
std::vector<unsigned char> interpretBytes(const std::vector<unsigned char>& bytes, std::uint32_t mode);

class CmdNewCrc : public CmdApi {
public:
    CmdNewCrc() = default;
    ~CmdNewCrc() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return NewCrc; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    std::deque<std::string> sourceBufferNames;
    std::string crcName;
    std::uint32_t crcType = 0;
    std::deque<Buffer::MemoryArea> areas;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
