/*
 * Computes checksums over a byte range: plain byte sums, sums of big-endian words, and CRCs that
 * take the data a nibble, a byte or a bit at a time. The public functions at the end pass data,
 * size and init to the loops in the anonymous namespace or combine init with a sum. The tables are
 * built at compile time, and static_asserts run the CRC loops on a known input, so a change that
 * alters a checked result stops the build. No state is kept between calls.
 */
#include "crc/GenericCrc.h"

#include <array>

namespace Util {
namespace Crc {
namespace GenericCrc {

namespace {

template <typename T>
using NibbleTable = std::array<T, 16>;
template <typename T>
using ByteTable = std::array<T, 256>;

// Entry i is i placed in the top nibble of the W-bit register, shifted left
// four times, each shift followed by XOR with the polynomial when the bit
// shifted out was set.
template <typename T, unsigned W>
constexpr NibbleTable<T> msbFirstNibbleTable(T polynomial)
{
    NibbleTable<T> table{};
    const std::uint32_t topBit = std::uint32_t{1} << (W - 1);
    for (std::uint32_t i = 0; i < 16; ++i) {
        std::uint32_t reg = i << (W - 4);
        for (int step = 0; step < 4; ++step) {
            // Read before the shift, because the cast to T drops this bit. For W = 16, entry 1
            // goes from 0x1000 through 0x2000 and 0x4000 to 0x8000, and the fourth shift leaves
            // 0x1021.
            const bool out = (reg & topBit) != 0;
            reg = static_cast<T>(reg << 1);
            if (out) reg ^= polynomial;
        }
        table[i] = static_cast<T>(reg);
    }
    return table;
}

// Entry i is i shifted right Steps times, each shift followed by XOR with the
// reflected polynomial when the bit shifted out was set.
template <typename T, std::size_t Entries, int Steps>
constexpr std::array<T, Entries> reflectedTable(T reflectedPolynomial)
{
    std::array<T, Entries> table{};
    for (std::uint32_t i = 0; i < Entries; ++i) {
        std::uint32_t reg = i;
        for (int step = 0; step < Steps; ++step) {
            // Read before the shift drops it. Entry 1 with 0xA001 goes through 0xA001, 0xF001 and
            // 0xD801 to 0xCC01, as a set bit leaves at each step.
            const bool out = (reg & 1u) != 0;
            reg >>= 1;
            if (out) reg ^= reflectedPolynomial;
        }
        table[i] = static_cast<T>(reg);
    }
    return table;
}

// The reflected tables take the polynomial with its bits reversed: 0x07 is 00000111, so 0xE0 is
// passed.
constexpr NibbleTable<std::uint8_t> crc8ReflectedNibbleTable =
    reflectedTable<std::uint8_t, 16, 4>(0xE0);
constexpr NibbleTable<std::uint16_t> crc16ReflectedNibbleTable =
    reflectedTable<std::uint16_t, 16, 4>(0xA001);
constexpr NibbleTable<std::uint16_t> crc16MsbFirstNibbleTable =
    msbFirstNibbleTable<std::uint16_t, 16>(0x1021);
constexpr NibbleTable<std::uint32_t> crc32MsbFirstNibbleTable =
    msbFirstNibbleTable<std::uint32_t, 32>(0x04C11DB7u);
constexpr ByteTable<std::uint32_t> crc32ReflectedByteTable =
    reflectedTable<std::uint32_t, 256, 8>(0xEDB88320u);
constexpr ByteTable<std::uint32_t> crc32AutosarReflectedByteTable =
    reflectedTable<std::uint32_t, 256, 8>(0xC8DF352Fu);

// A single bit starting at the far end leaves on the last step, so its entry is the bare
// polynomial: 8 becomes 4, 2, 1, then shifts out.
static_assert(crc8ReflectedNibbleTable[8] == 0xE0, "reflected table: T[8] is the polynomial");
static_assert(crc16ReflectedNibbleTable[8] == 0xA001, "reflected table: T[8] is the polynomial");
static_assert(crc16MsbFirstNibbleTable[1] == 0x1021, "MSB-first table: T[1] is the polynomial");
static_assert(crc32MsbFirstNibbleTable[1] == 0x04C11DB7u, "MSB-first table: T[1] is the polynomial");
static_assert(crc32ReflectedByteTable[128] == 0xEDB88320u, "reflected table: T[128] is the polynomial");
static_assert(crc32AutosarReflectedByteTable[128] == 0xC8DF352Fu, "reflected table: T[128] is the polynomial");

using detail::byteSum;

// Odd-length data sums no word and is not padded: scripts and stored images
// rely on odd input returning the initial value.
constexpr std::uint16_t bigEndianWordSum(const unsigned char* data, std::size_t size)
{
    // Also keeps data[i + 1] inside the range, since the loop steps by two.
    if (size % 2 != 0) {
        return 0;
    }
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < size; i += 2) {
        sum += (std::uint32_t{data[i]} << 8) | data[i + 1];
    }
    // Carries past bit 15 are dropped, not added back: the words 0x1234 and 0xFFFF sum to 0x11233
    // and give 0x1233.
    return static_cast<std::uint16_t>(sum);
}

// High nibble first. The register is T, so (crc >> (W-4)) is always below 16.
template <typename T, unsigned W>
constexpr T msbFirstNibbleCrc(const NibbleTable<T>& table, const unsigned char* data, std::size_t size, T init)
{
    T crc = init;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned byte = data[i];
        // The register's top nibble and the next input nibble choose the entry. In the 16-bit CRC,
        // 0xFFFF with byte 0x31 reads entry 0xC and gives 0x3E7C; the second lookup needs that new
        // value, reads entry 2 and gives 0xC782.
        crc = static_cast<T>(table[(crc >> (W - 4)) ^ (byte >> 4)] ^ static_cast<T>(crc << 4));
        crc = static_cast<T>(table[(crc >> (W - 4)) ^ (byte & 0x0Fu)] ^ static_cast<T>(crc << 4));
    }
    return crc;
}

// Low nibble first.
template <typename T>
constexpr T reflectedNibbleCrc(const NibbleTable<T>& table, const unsigned char* data, std::size_t size, T init)
{
    T crc = init;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned byte = data[i];
        // Here the low end of the register meets the input. In the 16-bit CRC, 0xFFFF with byte
        // 0x31 reads entry 0xE for 0x87FE, then entry 0xD for 0x947E.
        crc = static_cast<T>(table[(crc ^ byte) & 0x0Fu] ^ (crc >> 4));
        crc = static_cast<T>(table[(crc ^ (byte >> 4)) & 0x0Fu] ^ (crc >> 4));
    }
    return crc;
}

// Takes one lookup per byte and complements the register on return. To continue over a second
// chunk, a caller must pass the complement of the previous result as init.
constexpr std::uint32_t reflectedByteCrc32(const ByteTable<std::uint32_t>& table, const unsigned char* data,
                                           std::size_t size, std::uint32_t init)
{
    std::uint32_t crc = init;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

// Swaps nibbles, then bit pairs, then neighbouring bits: 0x31 becomes 0x13, 0x4C and 0x8C.
constexpr unsigned reverseBits8(unsigned value)
{
    value = ((value & 0xF0u) >> 4) | ((value & 0x0Fu) << 4);
    value = ((value & 0xCCu) >> 2) | ((value & 0x33u) << 2);
    value = ((value & 0xAAu) >> 1) | ((value & 0x55u) << 1);
    return value;
}

// Reverses each byte and swaps the two, so 0x1021 becomes 0x8408.
constexpr std::uint16_t reverseBits16(std::uint16_t value)
{
    return static_cast<std::uint16_t>((reverseBits8(value & 0xFFu) << 8) | reverseBits8(value >> 8));
}

// Reflected input fed into an MSB-first register, then the register reflected.
// The conditional XOR is taken as a mask: random data would mispredict a
// branch on every other bit. Bits shifted above bit 15 never reach the low
// sixteen, so the register is cut to 16 bits once per byte, not per bit.
constexpr std::uint16_t bitwiseCrc16Sdlc(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    std::uint32_t crc = init;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= reverseBits8(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit) {
            // Unsigned wraparound makes 0u - 1 all ones, so the polynomial is kept when bit 15 is
            // set and masked to 0 otherwise.
            const std::uint32_t feedback = 0u - ((crc >> 15) & 1u);
            crc = (crc << 1) ^ (feedback & 0x1021u);
        }
        crc &= 0xFFFFu;
    }
    // init is taken in unreflected bit order: with no data, 0x0001 is reversed to 0x8000 and
    // returned as 0x7FFF.
    return static_cast<std::uint16_t>(reverseBits16(static_cast<std::uint16_t>(crc)) ^ 0xFFFFu);
}

// The catalogue's check input: the nine ASCII digits 1 to 9.
constexpr unsigned char checkInput[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
constexpr std::size_t checkSize = sizeof checkInput;

static_assert(reflectedNibbleCrc<std::uint8_t>(crc8ReflectedNibbleTable, checkInput, checkSize, 0) == 0x20, "");
static_assert(reflectedNibbleCrc<std::uint16_t>(crc16ReflectedNibbleTable, checkInput, checkSize, 0xFFFF) == 0x4B37,
              "CRC-16/MODBUS");
static_assert(msbFirstNibbleCrc<std::uint16_t, 16>(crc16MsbFirstNibbleTable, checkInput, checkSize, 0xFFFF) == 0x29B1,
              "CRC-16/IBM-3740");
static_assert(msbFirstNibbleCrc<std::uint32_t, 32>(crc32MsbFirstNibbleTable, checkInput, checkSize, 0xFFFFFFFFu) ==
                  0x0376E6E7u,
              "CRC-32/MPEG-2");
static_assert(reflectedByteCrc32(crc32ReflectedByteTable, checkInput, checkSize, 0xFFFFFFFFu) == 0xCBF43926u,
              "CRC-32/ISO-HDLC");
static_assert(reflectedByteCrc32(crc32AutosarReflectedByteTable, checkInput, checkSize, 0xFFFFFFFFu) == 0x1697D06Au,
              "CRC-32/AUTOSAR");
static_assert(bitwiseCrc16Sdlc(checkInput, checkSize, 0xFFFF) == 0x906E, "CRC-16/IBM-SDLC");

}  // namespace

// The sum is cut to eight bits after init is added, so init 0xFF with a byte 0x02 gives 0x01.
std::uint8_t calculateCrc8_Standard(const unsigned char* data, std::size_t size, std::uint8_t init)
{
    return static_cast<std::uint8_t>(init + byteSum(data, size));
}

std::uint16_t calculateCrc16_Standard(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    return static_cast<std::uint16_t>(init + byteSum(data, size));
}

std::uint32_t calculateCrc32_Standard(const unsigned char* data, std::size_t size, std::uint32_t init)
{
    return init + byteSum(data, size);
}

// NOT(NOT init + sum) equals init - sum modulo 2^16, so for the same init this matches the two's
// complement form. The word 0x1234 gives 0xEDCB from init 0xFFFF and 0xEDCC from init 0.
std::uint16_t calculateCrc16_OnesComplement_BE(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    const std::uint16_t acc =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(~init) + bigEndianWordSum(data, size));
    return static_cast<std::uint16_t>(~acc);
}

std::uint16_t calculateCrc16_TwosComplement_BE(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    return static_cast<std::uint16_t>(init - bigEndianWordSum(data, size));
}

// The register is returned as it stands, so passing the result as init for the next chunk
// continues the same CRC.
std::uint8_t calculateCrc8_Eeprom(const unsigned char* data, std::size_t size, std::uint8_t init)
{
    return reflectedNibbleCrc<std::uint8_t>(crc8ReflectedNibbleTable, data, size, init);
}

std::uint16_t calculateCrc16_Legacy_Rok317_Pym3(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    return reflectedNibbleCrc<std::uint16_t>(crc16ReflectedNibbleTable, data, size, init);
}

std::uint16_t calculateCrc16_Ccitt(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    return msbFirstNibbleCrc<std::uint16_t, 16>(crc16MsbFirstNibbleTable, data, size, init);
}

// The result is reflected and inverted, so unlike that of calculateCrc16_Ccitt it cannot be passed
// back as init to continue over more data.
std::uint16_t calculateCrc16_ibm_sdlc(const unsigned char* data, std::size_t size, std::uint16_t init)
{
    return bitwiseCrc16Sdlc(data, size, init);
}

std::uint32_t calculateCrc32_Ethernet_Mpeg2(const unsigned char* data, std::size_t size, std::uint32_t init)
{
    return msbFirstNibbleCrc<std::uint32_t, 32>(crc32MsbFirstNibbleTable, data, size, init);
}

// With init 0xFFFFFFFF, empty data returns 0, because the register is complemented on return.
std::uint32_t calculateCrc32_Vector_AUTOSAR(const unsigned char* data, std::size_t size, std::uint32_t init)
{
    return reflectedByteCrc32(crc32ReflectedByteTable, data, size, init);
}

// Differs from the function above in the table alone, so an edit to reflectedByteCrc32 changes
// both checksums.
std::uint32_t calculateCrc32_ZEB_AUTOSAR_P4(const unsigned char* data, std::size_t size, std::uint32_t init)
{
    return reflectedByteCrc32(crc32AutosarReflectedByteTable, data, size, init);
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
