/*
 * Builds the checksum table on first use and finds its rows by type. Variant rows hold an instance
 * of one calculation template, the two fold rows a local wrapper around interpretBytes, so a
 * caller runs either through the same function pointer.
 */
#include "commands/CrcKinds.h"

#include "buffer/ByteOrder.h"
#include "commands/KindTable.h"
#include "crc/crcCrc16.h"
#include "crc/crcCrc32.h"
#include "crc/crcCrc8.h"

namespace Parser {
namespace WrapperLib {

namespace {

namespace G = Util::Crc::GenericCrc;

// interpretBytes also takes a byte order, which the table's pointer type has no parameter for, so
// this wrapper and the next each fix one.
std::vector<unsigned char> interpretAsLittleEndian(const std::vector<unsigned char>& bytes)
{
    return interpretBytes(bytes, Buffer::LittleEndian);
}

std::vector<unsigned char> interpretAsBigEndian(const std::vector<unsigned char>& bytes)
{
    return interpretBytes(bytes, Buffer::BigEndian);
}

// One token supplies the enumerator, the texts and the class: Crc16_Ccitt with 16 gives the trace
// text "SetCrc_Crc16_Ccitt -> ", the name "crcCrc16_Ccitt" and the calculation over
// G::crcCrc16_Ccitt. A token without a matching enumerator and class does not compile.
#define QUARNEL_CRC_VARIANT(type, width)                                                         \
    CrcKind                                                                                      \
    {                                                                                            \
        type, #type, "SetCrc_" #type " -> ", "crc" #type, width, &G::calculateCrcBytes<G::crc##type> \
    }

}  // namespace

const std::vector<CrcKind>& crcKinds()
{
    // Each trace text is "SetCrc_" + keyword + " -> ", and each variant class
    // is named "crc" + keyword.
    static const std::vector<CrcKind> all = {
        QUARNEL_CRC_VARIANT(Crc8_Standard, 8),
        QUARNEL_CRC_VARIANT(Crc8_OnesComplement, 8),
        QUARNEL_CRC_VARIANT(Crc8_TwosComplement, 8),
        QUARNEL_CRC_VARIANT(Crc8_Eeprom, 8),
        QUARNEL_CRC_VARIANT(Crc16_Standard, 16),
        QUARNEL_CRC_VARIANT(Crc16_OnesComplement_BE, 16),
        QUARNEL_CRC_VARIANT(Crc16_TwosComplement_BE, 16),
        QUARNEL_CRC_VARIANT(Crc16_Legacy_Rok317_Pym3, 16),
        QUARNEL_CRC_VARIANT(Crc16_Ccitt, 16),
        QUARNEL_CRC_VARIANT(Crc32_Standard, 32),
        QUARNEL_CRC_VARIANT(Crc32_Tolm, 32),
        QUARNEL_CRC_VARIANT(Crc32_Vector_AUTOSAR, 32),
        QUARNEL_CRC_VARIANT(Crc32_ZEB_AUTOSAR_P4, 32),
        QUARNEL_CRC_VARIANT(Crc32_Ethernet_Mpeg2, 32),
        {InterpretAsLittleEndian, "InterpretAsLittleEndian", "SetCrc_InterpretAsLittleEndian -> ",
         "InterpretAsLittleEndian", 32, &interpretAsLittleEndian},
        {InterpretAsBigEndian, "InterpretAsBigEndian", "SetCrc_InterpretAsBigEndian -> ", "InterpretAsBigEndian",
         32, &interpretAsBigEndian},
        QUARNEL_CRC_VARIANT(Crc16_ibm_sdlc, 16),
    };
    return all;
}

#undef QUARNEL_CRC_VARIANT

// The row lies in the static const table, so the pointer stays valid across calls.
const CrcKind* findCrcKind(std::uint32_t type)
{
    return findKind(crcKinds(), type);
}

const CrcKind& crcKind(CrcType type)
{
    return requireKind(crcKinds(), type);
}

}  // namespace WrapperLib
}  // namespace Parser
