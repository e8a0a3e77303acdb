/*
 * Compares two reflected CRC-32 kernels with a slow reference that works one bit at a time. Both
 * get the same slice of pseudo-random bytes and the same initial value, so a kernel that
 * mishandles a length, a start offset or the final step disagrees with the reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "crc/GenericCrc.h"

namespace {

// The reflected CRC-32 one bit at a time, straight from its definition.
std::uint32_t bitwiseReflectedCrc32(std::uint32_t reflectedPolynomial, const unsigned char* data, std::size_t size,
                                    std::uint32_t init)
{
    std::uint32_t crc = init;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The low bit is tested before the shift drops it, because a reflected CRC takes the least
        // significant bit first.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) ? reflectedPolynomial : 0u);
    }
    // The complement is applied even when size is 0, so an init of 0xFFFFFFFF then gives 0.
    return ~crc;
}

// Every short length and a spread of longer ones, at every alignment,
// with several initial values.
TEST(GenericCrc, ReflectedCrc32KernelsMatchTheBitwiseDefinition)
{
    std::vector<unsigned char> bytes(300);
    std::uint32_t seed = 12345;
    for (unsigned char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    const struct {
        std::uint32_t (*kernel)(const unsigned char*, std::size_t, std::uint32_t);
        std::uint32_t reflectedPolynomial;
    } kernels[] = {{Util::Crc::GenericCrc::calculateCrc32_Vector_AUTOSAR, 0xEDB88320u},
                   {Util::Crc::GenericCrc::calculateCrc32_ZEB_AUTOSAR_P4, 0xC8DF352Fu}};
    for (const auto& k : kernels) {
        for (std::uint32_t init : {0xFFFFFFFFu, 0u, 0x12345678u}) {
            for (std::size_t offset = 0; offset < 8; ++offset) {
                // Sizes run from 0 to 40 one by one, then 77, 114 and so on up to 299, which fits
                // into the 300 bytes only at offsets 0 and 1.
                for (std::size_t size = 0; size + offset <= bytes.size(); size += (size < 40 ? 1 : 37)) {
                    ASSERT_EQ(k.kernel(bytes.data() + offset, size, init),
                              bitwiseReflectedCrc32(k.reflectedPolynomial, bytes.data() + offset, size, init))
                        << "polynomial " << k.reflectedPolynomial << ", init " << init << ", offset " << offset
                        << ", size " << size;
                }
            }
        }
    }
}

}  // namespace
