/*
 * Computes SHA-1 on top of a shared block-hash base, which supplies the state and the buffer.
 * Input reaches compress either from update, as runs of whole blocks, or from process_block, as
 * the one block held in the buffer. compress picks the processor's SHA instructions or the
 * portable eighty-step code, and the chosen one advances the five chaining words in place. Blocks
 * must therefore go through in message order, after reset has set the starting words.
 */
#pragma once

#include <cstdint>

#include "crypto/hash_base.h"
#include "crypto/sha_ni.h"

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
        // Four starting words come from the shared md_initial_words and the fifth is set here.
        // Both writes follow the base reset so that nothing it does to the state can replace them.
        std::copy(md_initial_words, md_initial_words + 4, state.begin());
        state[4] = 0xC3D2E1F0u;
    }

    void update(const unsigned char* data, std::uint64_t size) override
    {
        // The lambda receives a count of blocks, not of bytes, and continues from the chaining
        // words the previous run left.
        update_in_place(data, size, [this](const unsigned char* blocks, std::uint64_t count) {
            compress(state.data(), blocks, count);
        });
    }

    void process_block() override
    {
        // The compression must read the buffer before clear_block runs; the other way round, the
        // message bytes would be lost.
        compress(state.data(), buffer.data(), 1);
        clear_block();
    }

    // `count` consecutive blocks into the chaining words, by the kernel in use.
    static void compress(std::uint32_t* state, const unsigned char* blocks, std::uint64_t count)
    {
        if (detail::sha_kernel_in_use() == detail::sha_kernel::sha_extensions) {
            detail::sha1_compress_extensions(state, blocks, count);
            return;
        }
        // A count of zero leaves the chaining words as they were.
        for (; count != 0; --count, blocks += block_bytes) {
            compress_portable(state, blocks);
        }
    }

    // The portable compression of one block, kept for processors without
    // the SHA instructions.
    static void compress_portable(std::uint32_t* state, const unsigned char* block)
    {
        std::uint32_t w[16];
        for (unsigned i = 0; i < 16; ++i) {
            // Words are read most significant byte first whatever the host order: bytes 61 62 63
            // 80 (hex) give 0x61626380.
            w[i] = load_be32(block + 4 * i);
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];

        // Every step names its message word at compile time; the roles of the
        // working variables move on by one from step to step.
        choose_step<0>(a, b, c, d, e, w);
        // What step 0 wrote into e serves here as a, and its rotated b serves as c. The argument
        // order repeats every five steps, so a line moved or dropped upsets the steps after it.
        choose_step<1>(e, a, b, c, d, w);
        choose_step<2>(d, e, a, b, c, w);
        choose_step<3>(c, d, e, a, b, w);
        choose_step<4>(b, c, d, e, a, w);
        choose_step<5>(a, b, c, d, e, w);
        choose_step<6>(e, a, b, c, d, w);
        choose_step<7>(d, e, a, b, c, w);
        choose_step<8>(c, d, e, a, b, w);
        choose_step<9>(b, c, d, e, a, w);
        choose_step<10>(a, b, c, d, e, w);
        choose_step<11>(e, a, b, c, d, w);
        choose_step<12>(d, e, a, b, c, w);
        choose_step<13>(c, d, e, a, b, w);
        choose_step<14>(b, c, d, e, a, w);
        choose_step<15>(a, b, c, d, e, w);
        choose_step<16>(e, a, b, c, d, w);
        choose_step<17>(d, e, a, b, c, w);
        choose_step<18>(c, d, e, a, b, w);
        choose_step<19>(b, c, d, e, a, w);
        parity_step<20, 0x6ED9EBA1u>(a, b, c, d, e, w);
        parity_step<21, 0x6ED9EBA1u>(e, a, b, c, d, w);
        parity_step<22, 0x6ED9EBA1u>(d, e, a, b, c, w);
        parity_step<23, 0x6ED9EBA1u>(c, d, e, a, b, w);
        parity_step<24, 0x6ED9EBA1u>(b, c, d, e, a, w);
        parity_step<25, 0x6ED9EBA1u>(a, b, c, d, e, w);
        parity_step<26, 0x6ED9EBA1u>(e, a, b, c, d, w);
        parity_step<27, 0x6ED9EBA1u>(d, e, a, b, c, w);
        parity_step<28, 0x6ED9EBA1u>(c, d, e, a, b, w);
        parity_step<29, 0x6ED9EBA1u>(b, c, d, e, a, w);
        parity_step<30, 0x6ED9EBA1u>(a, b, c, d, e, w);
        parity_step<31, 0x6ED9EBA1u>(e, a, b, c, d, w);
        parity_step<32, 0x6ED9EBA1u>(d, e, a, b, c, w);
        parity_step<33, 0x6ED9EBA1u>(c, d, e, a, b, w);
        parity_step<34, 0x6ED9EBA1u>(b, c, d, e, a, w);
        parity_step<35, 0x6ED9EBA1u>(a, b, c, d, e, w);
        parity_step<36, 0x6ED9EBA1u>(e, a, b, c, d, w);
        parity_step<37, 0x6ED9EBA1u>(d, e, a, b, c, w);
        parity_step<38, 0x6ED9EBA1u>(c, d, e, a, b, w);
        parity_step<39, 0x6ED9EBA1u>(b, c, d, e, a, w);
        majority_step<40>(a, b, c, d, e, w);
        majority_step<41>(e, a, b, c, d, w);
        majority_step<42>(d, e, a, b, c, w);
        majority_step<43>(c, d, e, a, b, w);
        majority_step<44>(b, c, d, e, a, w);
        majority_step<45>(a, b, c, d, e, w);
        majority_step<46>(e, a, b, c, d, w);
        majority_step<47>(d, e, a, b, c, w);
        majority_step<48>(c, d, e, a, b, w);
        majority_step<49>(b, c, d, e, a, w);
        majority_step<50>(a, b, c, d, e, w);
        majority_step<51>(e, a, b, c, d, w);
        majority_step<52>(d, e, a, b, c, w);
        majority_step<53>(c, d, e, a, b, w);
        majority_step<54>(b, c, d, e, a, w);
        majority_step<55>(a, b, c, d, e, w);
        majority_step<56>(e, a, b, c, d, w);
        majority_step<57>(d, e, a, b, c, w);
        majority_step<58>(c, d, e, a, b, w);
        majority_step<59>(b, c, d, e, a, w);
        parity_step<60, 0xCA62C1D6u>(a, b, c, d, e, w);
        parity_step<61, 0xCA62C1D6u>(e, a, b, c, d, w);
        parity_step<62, 0xCA62C1D6u>(d, e, a, b, c, w);
        parity_step<63, 0xCA62C1D6u>(c, d, e, a, b, w);
        parity_step<64, 0xCA62C1D6u>(b, c, d, e, a, w);
        parity_step<65, 0xCA62C1D6u>(a, b, c, d, e, w);
        parity_step<66, 0xCA62C1D6u>(e, a, b, c, d, w);
        parity_step<67, 0xCA62C1D6u>(d, e, a, b, c, w);
        parity_step<68, 0xCA62C1D6u>(c, d, e, a, b, w);
        parity_step<69, 0xCA62C1D6u>(b, c, d, e, a, w);
        parity_step<70, 0xCA62C1D6u>(a, b, c, d, e, w);
        parity_step<71, 0xCA62C1D6u>(e, a, b, c, d, w);
        parity_step<72, 0xCA62C1D6u>(d, e, a, b, c, w);
        parity_step<73, 0xCA62C1D6u>(c, d, e, a, b, w);
        parity_step<74, 0xCA62C1D6u>(b, c, d, e, a, w);
        parity_step<75, 0xCA62C1D6u>(a, b, c, d, e, w);
        parity_step<76, 0xCA62C1D6u>(e, a, b, c, d, w);
        parity_step<77, 0xCA62C1D6u>(d, e, a, b, c, w);
        parity_step<78, 0xCA62C1D6u>(c, d, e, a, b, w);
        parity_step<79, 0xCA62C1D6u>(b, c, d, e, a, w);

        // Eighty steps are sixteen full turns of the five roles, so each variable is back under
        // its own name and a belongs to state[0] again. The additions wrap modulo 2^32.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }

private:
    // The message schedule kept in a ring of sixteen words.
    template <unsigned t>
    static std::uint32_t schedule(std::uint32_t (&w)[16])
    {
        if (t < 16) {
            return w[t & 15];
        }
        // The offsets stand for t-3, t-8, t-14 and t-16 modulo 16. Step 16 reads w[13], w[8], w[2]
        // and w[0], then overwrites w[0], whose old value no later step needs. This holds only if
        // each t is used once, in ascending order.
        const std::uint32_t next = rotl32(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        w[t & 15] = next;
        return next;
    }

    template <unsigned t>
    static void choose_step(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                            std::uint32_t (&w)[16])
    {
        // The bitwise expression takes c's bit where b is 1 and d's bit where b is 0: b=1, c=1,
        // d=0 gives 0 ^ (1 & 1) = 1.
        e += rotl32(a, 5) + (d ^ (b & (c ^ d))) + 0x5A827999u + schedule<t>(w);
        // b is rotated only after the sum has used its old value; the next step reads the rotated
        // word as c.
        b = rotl32(b, 30);
    }

    // k is a template argument because steps 20 to 39 and 60 to 79 share this function and differ
    // only in the constant.
    template <unsigned t, std::uint32_t k>
    static void parity_step(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                            std::uint32_t (&w)[16])
    {
        e += rotl32(a, 5) + (b ^ c ^ d) + k + schedule<t>(w);
        b = rotl32(b, 30);
    }

    template <unsigned t>
    static void majority_step(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                              std::uint32_t (&w)[16])
    {
        // Each result bit is the value held by at least two of b, c and d: 1, 0, 1 gives (1 & 0) |
        // (1 & (1 | 0)) = 1.
        e += rotl32(a, 5) + ((b & c) | (d & (b | c))) + 0x8F1BBCDCu + schedule<t>(w);
        b = rotl32(b, 30);
    }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
