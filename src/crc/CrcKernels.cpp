/*
 * Offers checksum kernels of 8, 16 and 32 bits through one function type, listed under their
 * function names. The table is built on first use and searched by name.
 */
#include "crc/CrcKernels.h"

#include "crc/GenericCrc.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

namespace {

// Adapts a kernel of width T: init is cut to T, so 0x1FF reaches an 8-bit kernel as 0xFF, and the
// result is zero-extended to 32 bits.
template <typename T, T (*Kernel)(const std::vector<unsigned char>&, T)>
std::uint32_t widened(const std::vector<unsigned char>& data, std::uint32_t init)
{
    return Kernel(data, static_cast<T>(init));
}

// The name serves both as text and as the function, so a look-up needs it in full, such as
// "calculateCrc16_Ccitt".
#define QUARNEL_KERNEL(name, width) \
    CrcKernel { #name, width, &widened<std::uint##width##_t, &name> }

}  // namespace

const std::vector<CrcKernel>& crcKernels()
{
    static const std::vector<CrcKernel> all = {
        QUARNEL_KERNEL(calculateCrc8_Standard, 8),
        QUARNEL_KERNEL(calculateCrc8_OnesComplement, 8),
        QUARNEL_KERNEL(calculateCrc8_TwosComplement, 8),
        QUARNEL_KERNEL(calculateCrc8_Eeprom, 8),
        QUARNEL_KERNEL(calculateCrc16_Standard, 16),
        QUARNEL_KERNEL(calculateCrc16_OnesComplement_BE, 16),
        QUARNEL_KERNEL(calculateCrc16_TwosComplement_BE, 16),
        QUARNEL_KERNEL(calculateCrc16_Legacy_Rok317_Pym3, 16),
        QUARNEL_KERNEL(calculateCrc16_Ccitt, 16),
        QUARNEL_KERNEL(calculateCrc16_ibm_sdlc, 16),
        QUARNEL_KERNEL(calculateCrc32_Standard, 32),
        QUARNEL_KERNEL(calculateCrc32_Ethernet_Mpeg2, 32),
        QUARNEL_KERNEL(calculateCrc32_Vector_AUTOSAR, 32),
        QUARNEL_KERNEL(calculateCrc32_ZEB_AUTOSAR_P4, 32),
    };
    return all;
}

#undef QUARNEL_KERNEL

// Compares the whole name, case included; nullptr when no kernel has it.
const CrcKernel* findCrcKernel(const std::string& name)
{
    for (const CrcKernel& kernel : crcKernels()) {
        if (name == kernel.name) return &kernel;
    }
    return nullptr;
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
