#pragma once

#include <cstdint>

#include "crypto/hash_base.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

// SHA-1 (FIPS 180-4).
class hash_sha1 : public hash_sha_base<160, 160, unsigned int, 64, 64> {
    typedef hash_sha_base<160, 160, unsigned int, 64, 64> base;

public:
    ~hash_sha1() override {}

    void reset() override
    {
        base::reset();
        std::copy(md_initial_words, md_initial_words + 4, state.begin());
        state[4] = 0xC3D2E1F0u;
    }

    void process_block() override
    {
        std::uint32_t w[16];
        for (unsigned i = 0; i < 16; ++i) {
            w[i] = load_be32(buffer.data() + 4 * i);
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];

        // Twenty steps per group, five at a time so the roles of the working
        // variables come back to where they started.
        for (unsigned t = 0; t < 20; t += 5) {
            e += rotl32(a, 5) + choose(b, c, d) + 0x5A827999u + schedule(w, t);     b = rotl32(b, 30);
            d += rotl32(e, 5) + choose(a, b, c) + 0x5A827999u + schedule(w, t + 1); a = rotl32(a, 30);
            c += rotl32(d, 5) + choose(e, a, b) + 0x5A827999u + schedule(w, t + 2); e = rotl32(e, 30);
            b += rotl32(c, 5) + choose(d, e, a) + 0x5A827999u + schedule(w, t + 3); d = rotl32(d, 30);
            a += rotl32(b, 5) + choose(c, d, e) + 0x5A827999u + schedule(w, t + 4); c = rotl32(c, 30);
        }
        for (unsigned t = 20; t < 40; t += 5) {
            e += rotl32(a, 5) + (b ^ c ^ d) + 0x6ED9EBA1u + schedule(w, t);     b = rotl32(b, 30);
            d += rotl32(e, 5) + (a ^ b ^ c) + 0x6ED9EBA1u + schedule(w, t + 1); a = rotl32(a, 30);
            c += rotl32(d, 5) + (e ^ a ^ b) + 0x6ED9EBA1u + schedule(w, t + 2); e = rotl32(e, 30);
            b += rotl32(c, 5) + (d ^ e ^ a) + 0x6ED9EBA1u + schedule(w, t + 3); d = rotl32(d, 30);
            a += rotl32(b, 5) + (c ^ d ^ e) + 0x6ED9EBA1u + schedule(w, t + 4); c = rotl32(c, 30);
        }
        for (unsigned t = 40; t < 60; t += 5) {
            e += rotl32(a, 5) + majority(b, c, d) + 0x8F1BBCDCu + schedule(w, t);     b = rotl32(b, 30);
            d += rotl32(e, 5) + majority(a, b, c) + 0x8F1BBCDCu + schedule(w, t + 1); a = rotl32(a, 30);
            c += rotl32(d, 5) + majority(e, a, b) + 0x8F1BBCDCu + schedule(w, t + 2); e = rotl32(e, 30);
            b += rotl32(c, 5) + majority(d, e, a) + 0x8F1BBCDCu + schedule(w, t + 3); d = rotl32(d, 30);
            a += rotl32(b, 5) + majority(c, d, e) + 0x8F1BBCDCu + schedule(w, t + 4); c = rotl32(c, 30);
        }
        for (unsigned t = 60; t < 80; t += 5) {
            e += rotl32(a, 5) + (b ^ c ^ d) + 0xCA62C1D6u + schedule(w, t);     b = rotl32(b, 30);
            d += rotl32(e, 5) + (a ^ b ^ c) + 0xCA62C1D6u + schedule(w, t + 1); a = rotl32(a, 30);
            c += rotl32(d, 5) + (e ^ a ^ b) + 0xCA62C1D6u + schedule(w, t + 2); e = rotl32(e, 30);
            b += rotl32(c, 5) + (d ^ e ^ a) + 0xCA62C1D6u + schedule(w, t + 3); d = rotl32(d, 30);
            a += rotl32(b, 5) + (c ^ d ^ e) + 0xCA62C1D6u + schedule(w, t + 4); c = rotl32(c, 30);
        }

        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        clear_block();
    }

private:
    static std::uint32_t choose(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
    static std::uint32_t majority(std::uint32_t x, std::uint32_t y, std::uint32_t z)
    {
        return (x & y) | (z & (x | y));
    }
    // The message schedule kept in a ring of sixteen words.
    static std::uint32_t schedule(std::uint32_t (&w)[16], unsigned t)
    {
        if (t < 16) {
            return w[t];
        }
        const std::uint32_t next = rotl32(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        w[t & 15] = next;
        return next;
    }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
