/*
 * Binds each 32-bit variant to a kernel and an initial value, and leaves the result in the base
 * class, where getCrcBytes reads it.
 */
#include "crc/crcCrc32.h"

#include "crc/GenericCrc.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

void crcCrc32_Standard::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc32_Standard, 0, data, length);
}

void crcCrc32_Tolm::calculateCrc(const unsigned char* data, std::size_t length)
{
    // From 0, leading zero bytes leave the register at 0, since table entry 0 is 0.
    calculateWith(&calculateCrc32_Ethernet_Mpeg2, 0, data, length);
}

void crcCrc32_Vector_AUTOSAR::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc32_Vector_AUTOSAR, 0xFFFFFFFFu, data, length);
}

void crcCrc32_ZEB_AUTOSAR_P4::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc32_ZEB_AUTOSAR_P4, 0xFFFFFFFFu, data, length);
}

void crcCrc32_Ethernet_Mpeg2::calculateCrc(const unsigned char* data, std::size_t length)
{
    // Empty data returns this initial value unchanged.
    calculateWith(&calculateCrc32_Ethernet_Mpeg2, 0xFFFFFFFFu, data, length);
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
