#include "CrcCatalog.h"

#include "crc/GenericCrc.h"
#include "crc/crcCrc16.h"
#include "crc/crcCrc32.h"
#include "crc/crcCrc8.h"

namespace CrcCatalog {

namespace G = Util::Crc::GenericCrc;

namespace {

template <typename T, T (*K)(const Bytes&, T)>
std::uint32_t widened(const Bytes& data, std::uint32_t init)
{
    return K(data, static_cast<T>(init));
}

#define QUARNEL_KERNEL(name, width) \
    Kernel { #name, width, &widened<std::uint##width##_t, &G::name> }
#define QUARNEL_VARIANT(name, width) \
    Variant { #name, width, &G::calculateCrcBytes<G::name> }

}  // namespace

const std::vector<Kernel>& kernels()
{
    static const std::vector<Kernel> all = {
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

const std::vector<Variant>& variants()
{
    static const std::vector<Variant> all = {
        QUARNEL_VARIANT(crcCrc8_Standard, 8),
        QUARNEL_VARIANT(crcCrc8_OnesComplement, 8),
        QUARNEL_VARIANT(crcCrc8_TwosComplement, 8),
        QUARNEL_VARIANT(crcCrc8_Eeprom, 8),
        QUARNEL_VARIANT(crcCrc16_Standard, 16),
        QUARNEL_VARIANT(crcCrc16_OnesComplement_BE, 16),
        QUARNEL_VARIANT(crcCrc16_TwosComplement_BE, 16),
        QUARNEL_VARIANT(crcCrc16_Legacy_Rok317_Pym3, 16),
        QUARNEL_VARIANT(crcCrc16_Ccitt, 16),
        QUARNEL_VARIANT(crcCrc16_ibm_sdlc, 16),
        QUARNEL_VARIANT(crcCrc32_Standard, 32),
        QUARNEL_VARIANT(crcCrc32_Tolm, 32),
        QUARNEL_VARIANT(crcCrc32_Vector_AUTOSAR, 32),
        QUARNEL_VARIANT(crcCrc32_ZEB_AUTOSAR_P4, 32),
        QUARNEL_VARIANT(crcCrc32_Ethernet_Mpeg2, 32),
    };
    return all;
}

const Kernel* findKernel(const std::string& name)
{
    for (const Kernel& kernel : kernels()) {
        if (name == kernel.name) return &kernel;
    }
    return nullptr;
}

const Variant* findVariant(const std::string& name)
{
    for (const Variant& variant : variants()) {
        if (name == variant.name) return &variant;
    }
    return nullptr;
}

Bytes asciiBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

}  // namespace CrcCatalog
