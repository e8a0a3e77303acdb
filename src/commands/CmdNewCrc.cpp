#include "commands/CmdNewCrc.h"

#include "buffer/ByteOrder.h"
#include "commands/SourceBytes.h"
#include "crc/crcCrc16.h"
#include "crc/crcCrc32.h"
#include "crc/crcCrc8.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

using namespace Util::Crc::GenericCrc;

std::vector<unsigned char> computeValueBytes(std::uint32_t crcType, const std::vector<unsigned char>& bytes)
{
    switch (crcType) {
    case Crc8_Standard: return calculateCrcBytes<crcCrc8_Standard>(bytes);
    case Crc8_OnesComplement: return calculateCrcBytes<crcCrc8_OnesComplement>(bytes);
    case Crc8_TwosComplement: return calculateCrcBytes<crcCrc8_TwosComplement>(bytes);
    case Crc8_Eeprom: return calculateCrcBytes<crcCrc8_Eeprom>(bytes);
    case Crc16_Standard: return calculateCrcBytes<crcCrc16_Standard>(bytes);
    case Crc16_OnesComplement_BE: return calculateCrcBytes<crcCrc16_OnesComplement_BE>(bytes);
    case Crc16_TwosComplement_BE: return calculateCrcBytes<crcCrc16_TwosComplement_BE>(bytes);
    case Crc16_Legacy_Rok317_Pym3: return calculateCrcBytes<crcCrc16_Legacy_Rok317_Pym3>(bytes);
    case Crc16_Ccitt: return calculateCrcBytes<crcCrc16_Ccitt>(bytes);
    case Crc16_ibm_sdlc: return calculateCrcBytes<crcCrc16_ibm_sdlc>(bytes);
    case Crc32_Standard: return calculateCrcBytes<crcCrc32_Standard>(bytes);
    case Crc32_Vector_AUTOSAR: return calculateCrcBytes<crcCrc32_Vector_AUTOSAR>(bytes);
    case Crc32_ZEB_AUTOSAR_P4: return calculateCrcBytes<crcCrc32_ZEB_AUTOSAR_P4>(bytes);
    case Crc32_Ethernet_Mpeg2: return calculateCrcBytes<crcCrc32_Ethernet_Mpeg2>(bytes);
    case InterpretAsLittleEndian: return interpretBytes(bytes, Buffer::LittleEndian);
    case InterpretAsBigEndian: return interpretBytes(bytes, Buffer::BigEndian);
    default:
        // No -setType (0) and every unknown type: Crc32_Tolm is the default.
        return calculateCrcBytes<crcCrc32_Tolm>(bytes);
    }
}

}  // namespace

std::vector<unsigned char> interpretBytes(const std::vector<unsigned char>& bytes, std::uint32_t mode)
{
    const std::size_t count = bytes.size();
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned char byte = (mode == Buffer::LittleEndian) ? bytes[k] : bytes[count - 1 - k];
        value += static_cast<std::uint32_t>(byte) << (8 * (k % 4));
    }
    return {static_cast<unsigned char>(value & 0xFFu), static_cast<unsigned char>((value >> 8) & 0xFFu),
            static_cast<unsigned char>((value >> 16) & 0xFFu), static_cast<unsigned char>((value >> 24) & 0xFFu)};
}

bool CmdNewCrc::execute(Parser::VariableStore& store)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(512);
    if (!collectSourceBytes(store, sourceBufferNames, areas, showMessages, bytes)) return false;
    store.crcVariables.emplace(crcName, computeValueBytes(crcType, bytes));
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
