#pragma once

#include <array>
#include <cstdint>

#include "crypto/hash_base.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

// GOST R 34.11-94 with the CryptoPro S-boxes and a zero initial hash value.
// Blocks, the chaining value and the control sum are 256-bit numbers held as
// eight 32-bit words, word 0 least significant, each word little-endian.
class hash_gost : public hash_base<256, 256, unsigned int, 32> {
    typedef hash_base<256, 256, unsigned int, 32> base;

public:
    hash_gost();
    ~hash_gost() override {}

    void reset() override;
    void finalize() override;
    digest_type value() const override;
    void process_block() override;

    // Builds the four round-function tables from `sbox`; idempotent.
    static void init_tables();

    // The step function: H = f(H, block).
    void compress(const std::uint32_t* block);

    // Eight rows of sixteen 4-bit values; row k substitutes nibble k.
    static const unsigned char sbox[8][16];
    // g(w) = rotl(S(w), 11) as T0[byte 0] ^ T1[byte 1] ^ T2[byte 2] ^ T3[byte 3].
    static std::uint32_t lookup_tables[4][256];
    // Tested and set without a lock: the first construction must not race.
    static bool tables_ready;

protected:
    std::array<std::uint32_t, 8> sum;
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
