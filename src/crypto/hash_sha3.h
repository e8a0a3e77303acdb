/*
 * Computes SHA-3 digests in three template layers: the finishing and output of the sponge,
 * absorption with its permutation, and the fixed digest sizes. Message bytes gather in the
 * inherited buffer, and process_block() XORs a full one into the inherited state and permutes it.
 * finalize() pads the last block and sends it down the same path. value() then reads the digest
 * from the state, so it must come after finalize().
 */
#pragma once

#include <cstdint>

#include "crypto/hash_base.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

// Sponge over a 1600-bit permutation: the block is the rate, 200 - D/4 bytes.
template <unsigned D, unsigned Width>
class hash_keccak_base : public hash_base<D, Width, std::uint64_t, Width / 8 - D / 4> {
    typedef hash_base<D, Width, std::uint64_t, Width / 8 - D / 4> base;
    static_assert(Width == 1600, "only Keccak-f[1600] is provided");

public:
    // The other D/4 bytes of the state are the capacity, twice the digest's length. For D = 256
    // the rate is 200 - 64 = 136 bytes.
    static constexpr unsigned rate_bytes = Width / 8 - D / 4;
    // Tightest at D = 512, where 64 digest bytes face a rate of 72. A longer digest would need
    // further permutations, which value() does not run.
    static_assert(D / 8 < rate_bytes, "the digest is squeezed from a single permutation");

    ~hash_keccak_base() override {}

    // The tail is zeroed before pad() because pad() XORs its bits in, and stale bytes there would
    // change the digest. count must be below rate_bytes on entry, as pad() writes at
    // buffer[count]; an empty message gives a block of padding alone.
    void finalize() override
    {
        for (std::uint64_t i = this->count; i < rate_bytes; ++i) {
            this->buffer[i] = 0;
        }
        pad();
        this->process_block();
    }

    typename base::digest_type value() const override
    {
        typename base::digest_type out;
        this->write_state_bytes(out.data(), false);
        return out;
    }

    // Called by finalize() with the tail already zeroed. An override only marks the padding in the
    // buffer; finalize() absorbs the block afterwards.
    virtual void pad() = 0;
};

// Keccak-f[1600] absorption. Domain is the byte that opens the padding: the
// SHA-3 suffix 01 with the first bit of pad10*1 gives 0x06.
template <unsigned D, unsigned char Domain>
class hash_keccak_f_1600_base : public hash_keccak_base<D, 1600> {
    typedef hash_keccak_base<D, 1600> base;

public:
    ~hash_keccak_f_1600_base() override {}

    void process_block() override
    {
        std::uint64_t* a = this->state.data();
        // Input reaches only the rate lanes, 17 of the 25 for D = 256; the capacity lanes change
        // through permute() alone.
        for (unsigned i = 0; i < base::rate_bytes / 8; ++i) {
            a[i] ^= load_le64(this->buffer.data() + 8 * i);
        }
        permute(a);
        this->clear_block();
    }

    void pad() override
    {
        // With count at rate_bytes - 1 both marks fall on the same byte, and XOR keeps both: 0x06
        // ^ 0x80 = 0x86. Plain assignment would lose the first.
        this->buffer[this->count] ^= Domain;
        this->buffer[base::rate_bytes - 1] ^= 0x80;
    }

private:
    // Lane x + 5y holds A[x, y].
    static void permute(std::uint64_t* a)
    {
        std::uint64_t rc[24];
        for (unsigned i = 0; i < 24; ++i) {
            rc[i] = round_constants[i];
        }
        // The lanes stay in locals through all the rounds and return to a[] only after the last.
        std::uint64_t a00 = a[0], a01 = a[1], a02 = a[2], a03 = a[3], a04 = a[4];
        std::uint64_t a05 = a[5], a06 = a[6], a07 = a[7], a08 = a[8], a09 = a[9];
        std::uint64_t a10 = a[10], a11 = a[11], a12 = a[12], a13 = a[13], a14 = a[14];
        std::uint64_t a15 = a[15], a16 = a[16], a17 = a[17], a18 = a[18], a19 = a[19];
        std::uint64_t a20 = a[20], a21 = a[21], a22 = a[22], a23 = a[23], a24 = a[24];

        for (unsigned round = 0; round < 24; ++round) {
            // theta: column parities
            const std::uint64_t c0 = a00 ^ a05 ^ a10 ^ a15 ^ a20;
            const std::uint64_t c1 = a01 ^ a06 ^ a11 ^ a16 ^ a21;
            const std::uint64_t c2 = a02 ^ a07 ^ a12 ^ a17 ^ a22;
            const std::uint64_t c3 = a03 ^ a08 ^ a13 ^ a18 ^ a23;
            const std::uint64_t c4 = a04 ^ a09 ^ a14 ^ a19 ^ a24;
            // Each d mixes the parities of the two neighbouring columns, indices modulo 5, so d0
            // takes c4 and c1. It is applied to the lanes in the next step.
            const std::uint64_t d0 = c4 ^ rotl64(c1, 1);
            const std::uint64_t d1 = c0 ^ rotl64(c2, 1);
            const std::uint64_t d2 = c1 ^ rotl64(c3, 1);
            const std::uint64_t d3 = c2 ^ rotl64(c4, 1);
            const std::uint64_t d4 = c3 ^ rotl64(c0, 1);

            // rho and pi: B[y, 2x + 3y] = rotl(A[x, y] ^ D[x], r[x, y]);
            // b<x><y> below names B at x + 5y. Lane (0, 0) is not rotated.
            const std::uint64_t b00 = a00 ^ d0;
            // Indices wrap modulo 5: a06 is A[1, 1], which moves to B[1, 2 + 3 = 0], hence b10.
            const std::uint64_t b10 = rotl64(a06 ^ d1, 44);
            const std::uint64_t b20 = rotl64(a12 ^ d2, 43);
            const std::uint64_t b30 = rotl64(a18 ^ d3, 21);
            const std::uint64_t b40 = rotl64(a24 ^ d4, 14);
            const std::uint64_t b01 = rotl64(a03 ^ d3, 28);
            const std::uint64_t b11 = rotl64(a09 ^ d4, 20);
            const std::uint64_t b21 = rotl64(a10 ^ d0, 3);
            const std::uint64_t b31 = rotl64(a16 ^ d1, 45);
            const std::uint64_t b41 = rotl64(a22 ^ d2, 61);
            const std::uint64_t b02 = rotl64(a01 ^ d1, 1);
            const std::uint64_t b12 = rotl64(a07 ^ d2, 6);
            const std::uint64_t b22 = rotl64(a13 ^ d3, 25);
            const std::uint64_t b32 = rotl64(a19 ^ d4, 8);
            const std::uint64_t b42 = rotl64(a20 ^ d0, 18);
            const std::uint64_t b03 = rotl64(a04 ^ d4, 27);
            const std::uint64_t b13 = rotl64(a05 ^ d0, 36);
            const std::uint64_t b23 = rotl64(a11 ^ d1, 10);
            const std::uint64_t b33 = rotl64(a17 ^ d2, 15);
            const std::uint64_t b43 = rotl64(a23 ^ d3, 56);
            const std::uint64_t b04 = rotl64(a02 ^ d2, 62);
            const std::uint64_t b14 = rotl64(a08 ^ d3, 55);
            const std::uint64_t b24 = rotl64(a14 ^ d4, 39);
            const std::uint64_t b34 = rotl64(a15 ^ d0, 41);
            const std::uint64_t b44 = rotl64(a21 ^ d1, 2);

            // chi, one row of five lanes at a time; iota on lane (0, 0)
            a00 = b00 ^ (~b10 & b20) ^ rc[round];
            // Only b values are read here, so the a lanes can be overwritten in any order. Rows
            // wrap around: a03 combines b30 with b40 and b00.
            a01 = b10 ^ (~b20 & b30);
            a02 = b20 ^ (~b30 & b40);
            a03 = b30 ^ (~b40 & b00);
            a04 = b40 ^ (~b00 & b10);
            a05 = b01 ^ (~b11 & b21);
            a06 = b11 ^ (~b21 & b31);
            a07 = b21 ^ (~b31 & b41);
            a08 = b31 ^ (~b41 & b01);
            a09 = b41 ^ (~b01 & b11);
            a10 = b02 ^ (~b12 & b22);
            a11 = b12 ^ (~b22 & b32);
            a12 = b22 ^ (~b32 & b42);
            a13 = b32 ^ (~b42 & b02);
            a14 = b42 ^ (~b02 & b12);
            a15 = b03 ^ (~b13 & b23);
            a16 = b13 ^ (~b23 & b33);
            a17 = b23 ^ (~b33 & b43);
            a18 = b33 ^ (~b43 & b03);
            a19 = b43 ^ (~b03 & b13);
            a20 = b04 ^ (~b14 & b24);
            a21 = b14 ^ (~b24 & b34);
            a22 = b24 ^ (~b34 & b44);
            a23 = b34 ^ (~b44 & b04);
            a24 = b44 ^ (~b04 & b14);
        }

        a[0] = a00; a[1] = a01; a[2] = a02; a[3] = a03; a[4] = a04;
        a[5] = a05; a[6] = a06; a[7] = a07; a[8] = a08; a[9] = a09;
        a[10] = a10; a[11] = a11; a[12] = a12; a[13] = a13; a[14] = a14;
        a[15] = a15; a[16] = a16; a[17] = a17; a[18] = a18; a[19] = a19;
        a[20] = a20; a[21] = a21; a[22] = a22; a[23] = a23; a[24] = a24;
    }

    // One constant for each round, in order; they make the rounds differ from one another and
    // break the symmetry between lanes.
    static constexpr std::uint64_t round_constants[24] = {
        0x0000000000000001ull, 0x0000000000008082ull, 0x800000000000808Aull, 0x8000000080008000ull,
        0x000000000000808Bull, 0x0000000080000001ull, 0x8000000080008081ull, 0x8000000000008009ull,
        0x000000000000008Aull, 0x0000000000000088ull, 0x0000000080008009ull, 0x000000008000000Aull,
        0x000000008000808Bull, 0x800000000000008Bull, 0x8000000000008089ull, 0x8000000000008003ull,
        0x8000000000008002ull, 0x8000000000000080ull, 0x000000000000800Aull, 0x800000008000000Aull,
        0x8000000080008081ull, 0x8000000000008080ull, 0x0000000080000001ull, 0x8000000080008008ull};
};

// SHA3-224, SHA3-256, SHA3-384 and SHA3-512 (FIPS 202).
template <unsigned D>
class hash_sha3 : public hash_keccak_f_1600_base<D, 6> {
    // These sizes give rates of 144, 136, 104 and 72 bytes, all whole numbers of 8-byte lanes, as
    // the loop in process_block() requires.
    static_assert(D == 224 || D == 256 || D == 384 || D == 512, "FIPS 202 fixes four sizes");

public:
    ~hash_sha3() override {}
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
