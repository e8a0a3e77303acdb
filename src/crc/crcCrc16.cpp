/*
 * Binds each 16-bit variant to a kernel and an initial value; the parameter type of calculateWith
 * selects the kernel's vector overload, and the result is stored for getCrcBytes.
 */
#include "crc/crcCrc16.h"

#include "crc/GenericCrc.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

void crcCrc16_Standard::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc16_Standard, 0, data, length);
}

void crcCrc16_OnesComplement_BE::calculateCrc(const unsigned char* data, std::size_t length)
{
    // Starting from 0xFFFF, empty or odd-length data leaves the value 0xFFFF.
    calculateWith(&calculateCrc16_OnesComplement_BE, 0xFFFF, data, length);
}

void crcCrc16_TwosComplement_BE::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc16_TwosComplement_BE, 0, data, length);
}

void crcCrc16_Legacy_Rok317_Pym3::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc16_Legacy_Rok317_Pym3, 0xFFFF, data, length);
}

void crcCrc16_Ccitt::calculateCrc(const unsigned char* data, std::size_t length)
{
    calculateWith(&calculateCrc16_Ccitt, 0xFFFF, data, length);
}

void crcCrc16_ibm_sdlc::calculateCrc(const unsigned char* data, std::size_t length)
{
    // Empty data gives 0 here: the final XOR cancels the initial 0xFFFF.
    calculateWith(&calculateCrc16_ibm_sdlc, 0xFFFF, data, length);
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
