/*
 * Binds each 8-bit variant to a kernel and an initial value, with the result kept in the base
 * class for getCrcBytes.
 */
#include "crc/crcCrc8.h"

#include "crc/GenericCrc.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

void crcCrc8_Standard::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc8_Standard, 0, data, length);
}

void crcCrc8_OnesComplement::calculateCrc(const unsigned char* data, std::size_t length)
{
    // The bytes 01 02 give 0xFF - 3 = 0xFC.
    calculateWith(&calculateCrc8_OnesComplement, 0xFF, data, length);
}

void crcCrc8_TwosComplement::calculateCrc(const unsigned char* data, std::size_t length)
{
    // The bytes 01 02 give 0 - 3, which wraps to 0xFD.
    calculateWith(&calculateCrc8_TwosComplement, 0, data, length);
}

void crcCrc8_Eeprom::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc8_Eeprom, 0, data, length);
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
