#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The checksum kernels: every checksum of the tool (the named CRC variants
// and the record checksums of Intel HEX and Motorola S-record files) is one
// of these fourteen functions. Each takes the initial value from its caller,
// accepts any length (0 included) and allocates nothing.
//
// The pointer forms exist for the file readers, which checksum every record
// on their hot path; the vector forms are what the variants call.
namespace Util {
namespace Crc {
namespace GenericCrc {

namespace detail {
// Every byte sum is derived from one 32-bit sum: mod 2^32 is also mod 2^16
// and mod 2^8, and a wide accumulator lets the compiler vectorise the loop.
constexpr std::uint32_t byteSum(const unsigned char* data, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += data[i];
    }
    return sum;
}
}  // namespace detail

// Byte sums: (init + sum of bytes) mod 2^W.
std::uint8_t calculateCrc8_Standard(const unsigned char* data, std::size_t size, std::uint8_t init);
std::uint16_t calculateCrc16_Standard(const unsigned char* data, std::size_t size, std::uint16_t init);
std::uint32_t calculateCrc32_Standard(const unsigned char* data, std::size_t size, std::uint32_t init);

// The two record checksums are defined here so that the writers and readers,
// which call them once a record of a few dozen bytes, have them inlined.
// NOT(NOT init + sum): with init 0xFF the Motorola S-record checksum.
inline std::uint8_t calculateCrc8_OnesComplement(const unsigned char* data, std::size_t size, std::uint8_t init)
{
    const std::uint8_t acc =
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(~init) + detail::byteSum(data, size));
    return static_cast<std::uint8_t>(~acc);
}
// init - sum: with init 0 the Intel HEX checksum.
inline std::uint8_t calculateCrc8_TwosComplement(const unsigned char* data, std::size_t size, std::uint8_t init)
{
    return static_cast<std::uint8_t>(init - detail::byteSum(data, size));
}

// Sums of big-endian 16-bit words without end-around carry. Odd-length data
// sums no word at all (no padding), so it returns what empty data returns.
std::uint16_t calculateCrc16_OnesComplement_BE(const unsigned char* data, std::size_t size, std::uint16_t init);
std::uint16_t calculateCrc16_TwosComplement_BE(const unsigned char* data, std::size_t size, std::uint16_t init);

// Reflected CRC-8, polynomial 0x07, no final XOR; nibble table.
std::uint8_t calculateCrc8_Eeprom(const unsigned char* data, std::size_t size, std::uint8_t init);
// Reflected CRC-16, polynomial 0x8005, no final XOR; nibble table.
std::uint16_t calculateCrc16_Legacy_Rok317_Pym3(const unsigned char* data, std::size_t size, std::uint16_t init);
// CRC-16 most significant bit first, polynomial 0x1021, no final XOR; nibble table.
std::uint16_t calculateCrc16_Ccitt(const unsigned char* data, std::size_t size, std::uint16_t init);
// Reflected CRC-16, polynomial 0x1021, final XOR 0xFFFF; computed bit by bit.
std::uint16_t calculateCrc16_ibm_sdlc(const unsigned char* data, std::size_t size, std::uint16_t init);
// CRC-32 most significant bit first, polynomial 0x04C11DB7, no final XOR; nibble table.
std::uint32_t calculateCrc32_Ethernet_Mpeg2(const unsigned char* data, std::size_t size, std::uint32_t init);
// Reflected CRC-32, polynomial 0x04C11DB7, final NOT; byte table.
std::uint32_t calculateCrc32_Vector_AUTOSAR(const unsigned char* data, std::size_t size, std::uint32_t init);
// Reflected CRC-32, polynomial 0xF4ACFB13, final NOT; byte table.
std::uint32_t calculateCrc32_ZEB_AUTOSAR_P4(const unsigned char* data, std::size_t size, std::uint32_t init);

inline std::uint8_t calculateCrc8_Standard(const std::vector<unsigned char>& data, std::uint8_t init)
{
    return calculateCrc8_Standard(data.data(), data.size(), init);
}
inline std::uint8_t calculateCrc8_OnesComplement(const std::vector<unsigned char>& data, std::uint8_t init)
{
    return calculateCrc8_OnesComplement(data.data(), data.size(), init);
}
inline std::uint8_t calculateCrc8_TwosComplement(const std::vector<unsigned char>& data, std::uint8_t init)
{
    return calculateCrc8_TwosComplement(data.data(), data.size(), init);
}
inline std::uint8_t calculateCrc8_Eeprom(const std::vector<unsigned char>& data, std::uint8_t init)
{
    return calculateCrc8_Eeprom(data.data(), data.size(), init);
}
inline std::uint16_t calculateCrc16_Standard(const std::vector<unsigned char>& data, std::uint16_t init)
{
    return calculateCrc16_Standard(data.data(), data.size(), init);
}
inline std::uint16_t calculateCrc16_OnesComplement_BE(const std::vector<unsigned char>& data, std::uint16_t init)
{
    return calculateCrc16_OnesComplement_BE(data.data(), data.size(), init);
}
inline std::uint16_t calculateCrc16_TwosComplement_BE(const std::vector<unsigned char>& data, std::uint16_t init)
{
    return calculateCrc16_TwosComplement_BE(data.data(), data.size(), init);
}
inline std::uint16_t calculateCrc16_Legacy_Rok317_Pym3(const std::vector<unsigned char>& data, std::uint16_t init)
{
    return calculateCrc16_Legacy_Rok317_Pym3(data.data(), data.size(), init);
}
inline std::uint16_t calculateCrc16_Ccitt(const std::vector<unsigned char>& data, std::uint16_t init)
{
    return calculateCrc16_Ccitt(data.data(), data.size(), init);
}
inline std::uint16_t calculateCrc16_ibm_sdlc(const std::vector<unsigned char>& data, std::uint16_t init)
{
    return calculateCrc16_ibm_sdlc(data.data(), data.size(), init);
}
inline std::uint32_t calculateCrc32_Standard(const std::vector<unsigned char>& data, std::uint32_t init)
{
    return calculateCrc32_Standard(data.data(), data.size(), init);
}
inline std::uint32_t calculateCrc32_Ethernet_Mpeg2(const std::vector<unsigned char>& data, std::uint32_t init)
{
    return calculateCrc32_Ethernet_Mpeg2(data.data(), data.size(), init);
}
inline std::uint32_t calculateCrc32_Vector_AUTOSAR(const std::vector<unsigned char>& data, std::uint32_t init)
{
    return calculateCrc32_Vector_AUTOSAR(data.data(), data.size(), init);
}
inline std::uint32_t calculateCrc32_ZEB_AUTOSAR_P4(const std::vector<unsigned char>& data, std::uint32_t init)
{
    return calculateCrc32_ZEB_AUTOSAR_P4(data.data(), data.size(), init);
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
