/*
 * Turns messages into MD2, MD4 and MD5 digests one block at a time. A process_block call takes the
 * bytes waiting in `buffer`, folds them into `state` and ends with clear_block, so `state` links
 * one block to the next. MD4 and MD5 run their rounds on four local registers and add the outcome
 * back to the state, while MD2 mixes its 48 state bytes in place. MD2 also keeps a checksum and
 * pads by its own rule, so it brings its own reset, finalize and value. Call reset between
 * messages, and read value only after finalize.
 */
#pragma once

#include <cstdint>

#include "crypto/hash_base.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

// MD2 (RFC 1319). The state is the 48-byte array X; the running checksum is
// carried across blocks and processed as one last block.
class hash_md2 : public hash_base<128, 384, unsigned char, 16> {
    typedef hash_base<128, 384, unsigned char, 16> base;

public:
    hash_md2() : checksum() {}
    ~hash_md2() override {}

    // `checksum` outlives the blocks, so it is cleared here as well; left alone, the first
    // message's checksum would enter the second one's digest.
    void reset() override
    {
        base::reset();
        checksum.fill(0);
    }

    // Padding goes in even when the message ends on a block border, and count must be below 16 on
    // entry. With count 13, three bytes of value 3 are appended; with count 0, a whole block of
    // sixteen 16s.
    void finalize() override
    {
        const unsigned char pad = static_cast<unsigned char>(16 - count);
        for (std::uint64_t i = count; i < 16; ++i) {
            buffer[i] = pad;
        }
        // The padding block updates `checksum` too, so the copy below has to wait for this call.
        // The second call changes `checksum` again, but the bytes that matter are in `buffer` by
        // then.
        process_block();
        std::copy(checksum.begin(), checksum.end(), buffer.begin());
        process_block();
    }

    digest_type value() const override
    {
        // The chaining bytes X[0..15].
        digest_type out;
        write_state_bytes(out.data(), false);
        return out;
    }

    void process_block() override
    {
        // Lays out three 16-byte parts: the old chaining bytes, the block, and the XOR of the two.
        // The first part is only read here, so every XOR sees the old bytes.
        for (unsigned i = 0; i < 16; ++i) {
            state[16 + i] = buffer[i];
            state[32 + i] = static_cast<unsigned char>(buffer[i] ^ state[i]);
        }
        // t carries over from byte to byte and from round to round. If state[0] is 0, the first
        // step makes it 41, and state[1] is then XORed with table entry 41, which is 66.
        unsigned t = 0;
        for (unsigned j = 0; j < 18; ++j) {
            for (unsigned k = 0; k < 48; ++k) {
                state[k] = static_cast<unsigned char>(state[k] ^ pi_substitution[t]);
                t = state[k];
            }
            // Mixes in the round number and keeps t a valid table index: t = 250 in round j = 17
            // gives 267, which wraps to 11.
            t = (t + j) & 0xFF;
        }
        // The checksum byte is XORed with the table value, as the reference
        // code of the RFC does (its prose says "set", which its own test
        // suite contradicts).
        unsigned char last = checksum[15];
        // `last` is the checksum byte just written, so the bytes form a chain in the order of i,
        // and checksum[15] carries it into the next block.
        for (unsigned i = 0; i < 16; ++i) {
            checksum[i] = static_cast<unsigned char>(checksum[i] ^ pi_substitution[buffer[i] ^ last]);
            last = checksum[i];
        }
        clear_block();
    }

    // The permutation of 0..255 built from the digits of pi.
    static constexpr unsigned char pi_substitution[256] = {
        41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,   243, 192,
        199, 115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212, 224, 22,  103, 66,
        111, 24,  138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160, 251, 245, 142, 187, 47,  238,
        122, 169, 104, 121, 145, 21,  178, 7,   63,  148, 194, 16,  137, 11,  34,  95,  33,  128, 127, 93,  154,
        90,  144, 50,  39,  53,  62,  204, 231, 191, 247, 151, 3,   255, 25,  48,  179, 72,  165, 181, 209, 215,
        94,  146, 42,  172, 86,  170, 198, 79,  184, 56,  210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116,
        4,   241, 69,  157, 112, 89,  100, 113, 135, 32,  134, 91,  207, 101, 230, 45,  168, 2,   27,  96,  37,
        173, 174, 176, 185, 246, 28,  70,  97,  105, 52,  64,  126, 15,  85,  71,  163, 35,  221, 81,  175, 58,
        195, 92,  249, 206, 186, 197, 234, 38,  44,  83,  13,  110, 133, 40,  132, 9,   211, 223, 205, 244, 65,
        129, 77,  82,  106, 220, 55,  200, 108, 193, 171, 250, 36,  225, 123, 8,   12,  189, 177, 74,  120, 136,
        149, 139, 227, 99,  232, 109, 233, 203, 213, 254, 59,  0,   29,  57,  242, 239, 183, 14,  102, 88,  208,
        228, 166, 119, 114, 248, 235, 117, 75,  10,  49,  68,  80,  180, 143, 237, 31,  26,  219, 153, 141, 51,
        159, 17,  131, 20};

protected:
    std::array<unsigned char, 16> checksum;
};

// MD4 (RFC 1320).
class hash_md4 : public hash_md_base<128, 128, unsigned int, 64, 64> {
public:
    ~hash_md4() override {}

    void process_block() override
    {
        std::uint32_t x[16];
        load_block_words(x);
        // The steps work on copies, because the old chaining words are still needed for the
        // addition at the end.
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

        // The names rotate instead of the values: a step writes its first argument, the next call
        // shifts the names by one place, and after four steps a is first again. This round takes
        // the words in order.
        round1<3>(a, b, c, d, x[0]);   round1<7>(d, a, b, c, x[1]);
        round1<11>(c, d, a, b, x[2]);  round1<19>(b, c, d, a, x[3]);
        round1<3>(a, b, c, d, x[4]);   round1<7>(d, a, b, c, x[5]);
        round1<11>(c, d, a, b, x[6]);  round1<19>(b, c, d, a, x[7]);
        round1<3>(a, b, c, d, x[8]);   round1<7>(d, a, b, c, x[9]);
        round1<11>(c, d, a, b, x[10]); round1<19>(b, c, d, a, x[11]);
        round1<3>(a, b, c, d, x[12]);  round1<7>(d, a, b, c, x[13]);
        round1<11>(c, d, a, b, x[14]); round1<19>(b, c, d, a, x[15]);

        // Takes the words by columns: 0, 4, 8, 12, then 1, 5, 9, 13 and so on.
        round2<3>(a, b, c, d, x[0]);   round2<5>(d, a, b, c, x[4]);
        round2<9>(c, d, a, b, x[8]);   round2<13>(b, c, d, a, x[12]);
        round2<3>(a, b, c, d, x[1]);   round2<5>(d, a, b, c, x[5]);
        round2<9>(c, d, a, b, x[9]);   round2<13>(b, c, d, a, x[13]);
        round2<3>(a, b, c, d, x[2]);   round2<5>(d, a, b, c, x[6]);
        round2<9>(c, d, a, b, x[10]);  round2<13>(b, c, d, a, x[14]);
        round2<3>(a, b, c, d, x[3]);   round2<5>(d, a, b, c, x[7]);
        round2<9>(c, d, a, b, x[11]);  round2<13>(b, c, d, a, x[15]);

        // The word index is the step number, from 0, with its four bits reversed: step 1 takes
        // x[8], step 3 takes x[12].
        round3<3>(a, b, c, d, x[0]);   round3<9>(d, a, b, c, x[8]);
        round3<11>(c, d, a, b, x[4]);  round3<15>(b, c, d, a, x[12]);
        round3<3>(a, b, c, d, x[2]);   round3<9>(d, a, b, c, x[10]);
        round3<11>(c, d, a, b, x[6]);  round3<15>(b, c, d, a, x[14]);
        round3<3>(a, b, c, d, x[1]);   round3<9>(d, a, b, c, x[9]);
        round3<11>(c, d, a, b, x[5]);  round3<15>(b, c, d, a, x[13]);
        round3<3>(a, b, c, d, x[3]);   round3<9>(d, a, b, c, x[11]);
        round3<11>(c, d, a, b, x[7]);  round3<15>(b, c, d, a, x[15]);

        add_to_state(a, b, c, d);
        clear_block();
    }

private:
    template <unsigned s>
    static void round1(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        // Where b has a 1 bit the function takes the bit of c, elsewhere that of d.
        a = rotl32(a + ((b & c) | (~b & d)) + x, s);
    }
    template <unsigned s>
    static void round2(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        // Bitwise majority: b = 1100, c = 1010 and d = 0110 in binary give 1110.
        a = rotl32(a + ((b & c) | (b & d) | (c & d)) + x + 0x5A827999u, s);
    }
    template <unsigned s>
    static void round3(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        a = rotl32(a + (b ^ c ^ d) + x + 0x6ED9EBA1u, s);
    }
};

// MD5 (RFC 1321).
class hash_md5 : public hash_md_base<128, 128, unsigned int, 64, 64> {
public:
    ~hash_md5() override {}

    void process_block() override
    {
        std::uint32_t x[16];
        load_block_words(x);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

        // The names rotate as in MD4, but here the constant belongs to one step alone, so two
        // lines cannot trade places even where their rotation counts agree.
        ff<7, 0xd76aa478u>(a, b, c, d, x[0]);   ff<12, 0xe8c7b756u>(d, a, b, c, x[1]);
        ff<17, 0x242070dbu>(c, d, a, b, x[2]);  ff<22, 0xc1bdceeeu>(b, c, d, a, x[3]);
        ff<7, 0xf57c0fafu>(a, b, c, d, x[4]);   ff<12, 0x4787c62au>(d, a, b, c, x[5]);
        ff<17, 0xa8304613u>(c, d, a, b, x[6]);  ff<22, 0xfd469501u>(b, c, d, a, x[7]);
        ff<7, 0x698098d8u>(a, b, c, d, x[8]);   ff<12, 0x8b44f7afu>(d, a, b, c, x[9]);
        ff<17, 0xffff5bb1u>(c, d, a, b, x[10]); ff<22, 0x895cd7beu>(b, c, d, a, x[11]);
        ff<7, 0x6b901122u>(a, b, c, d, x[12]);  ff<12, 0xfd987193u>(d, a, b, c, x[13]);
        ff<17, 0xa679438eu>(c, d, a, b, x[14]); ff<22, 0x49b40821u>(b, c, d, a, x[15]);

        // Step i of this round, from 0, takes word (1 + 5i) mod 16: 1, 6, 11, then 16 wraps to 0.
        gg<5, 0xf61e2562u>(a, b, c, d, x[1]);   gg<9, 0xc040b340u>(d, a, b, c, x[6]);
        gg<14, 0x265e5a51u>(c, d, a, b, x[11]); gg<20, 0xe9b6c7aau>(b, c, d, a, x[0]);
        gg<5, 0xd62f105du>(a, b, c, d, x[5]);   gg<9, 0x02441453u>(d, a, b, c, x[10]);
        gg<14, 0xd8a1e681u>(c, d, a, b, x[15]); gg<20, 0xe7d3fbc8u>(b, c, d, a, x[4]);
        gg<5, 0x21e1cde6u>(a, b, c, d, x[9]);   gg<9, 0xc33707d6u>(d, a, b, c, x[14]);
        gg<14, 0xf4d50d87u>(c, d, a, b, x[3]);  gg<20, 0x455a14edu>(b, c, d, a, x[8]);
        gg<5, 0xa9e3e905u>(a, b, c, d, x[13]);  gg<9, 0xfcefa3f8u>(d, a, b, c, x[2]);
        gg<14, 0x676f02d9u>(c, d, a, b, x[7]);  gg<20, 0x8d2a4c8au>(b, c, d, a, x[12]);

        // Word (5 + 3i) mod 16: 5, 8, 11, 14, then 17 wraps to 1.
        hh<4, 0xfffa3942u>(a, b, c, d, x[5]);   hh<11, 0x8771f681u>(d, a, b, c, x[8]);
        hh<16, 0x6d9d6122u>(c, d, a, b, x[11]); hh<23, 0xfde5380cu>(b, c, d, a, x[14]);
        hh<4, 0xa4beea44u>(a, b, c, d, x[1]);   hh<11, 0x4bdecfa9u>(d, a, b, c, x[4]);
        hh<16, 0xf6bb4b60u>(c, d, a, b, x[7]);  hh<23, 0xbebfbc70u>(b, c, d, a, x[10]);
        hh<4, 0x289b7ec6u>(a, b, c, d, x[13]);  hh<11, 0xeaa127fau>(d, a, b, c, x[0]);
        hh<16, 0xd4ef3085u>(c, d, a, b, x[3]);  hh<23, 0x04881d05u>(b, c, d, a, x[6]);
        hh<4, 0xd9d4d039u>(a, b, c, d, x[9]);   hh<11, 0xe6db99e5u>(d, a, b, c, x[12]);
        hh<16, 0x1fa27cf8u>(c, d, a, b, x[15]); hh<23, 0xc4ac5665u>(b, c, d, a, x[2]);

        // Word 7i mod 16: 0, 7, 14, then 21 wraps to 5.
        ii<6, 0xf4292244u>(a, b, c, d, x[0]);   ii<10, 0x432aff97u>(d, a, b, c, x[7]);
        ii<15, 0xab9423a7u>(c, d, a, b, x[14]); ii<21, 0xfc93a039u>(b, c, d, a, x[5]);
        ii<6, 0x655b59c3u>(a, b, c, d, x[12]);  ii<10, 0x8f0ccc92u>(d, a, b, c, x[3]);
        ii<15, 0xffeff47du>(c, d, a, b, x[10]); ii<21, 0x85845dd1u>(b, c, d, a, x[1]);
        ii<6, 0x6fa87e4fu>(a, b, c, d, x[8]);   ii<10, 0xfe2ce6e0u>(d, a, b, c, x[15]);
        ii<15, 0xa3014314u>(c, d, a, b, x[6]);  ii<21, 0x4e0811a1u>(b, c, d, a, x[13]);
        ii<6, 0xf7537e82u>(a, b, c, d, x[4]);   ii<10, 0xbd3af235u>(d, a, b, c, x[11]);
        ii<15, 0x2ad7d2bbu>(c, d, a, b, x[2]);  ii<21, 0xeb86d391u>(b, c, d, a, x[9]);

        add_to_state(a, b, c, d);
        clear_block();
    }

private:
    template <unsigned s, std::uint32_t k>
    static void ff(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        // Equal to (b & c) | (~b & d) with one operation fewer. Unlike in MD4, b is added after
        // the rotation.
        a = b + rotl32(a + (d ^ (b & (c ^ d))) + x + k, s);
    }
    template <unsigned s, std::uint32_t k>
    static void gg(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        // The same choice with d as the selector: b where d is 1, c where it is 0.
        a = b + rotl32(a + (c ^ (d & (b ^ c))) + x + k, s);
    }
    template <unsigned s, std::uint32_t k>
    static void hh(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        a = b + rotl32(a + (b ^ c ^ d) + x + k, s);
    }
    template <unsigned s, std::uint32_t k>
    static void ii(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x)
    {
        // With b = 0 and d all ones, b | ~d is 0 and c passes unchanged; with b all ones c comes
        // out inverted.
        a = b + rotl32(a + (c ^ (b | ~d)) + x + k, s);
    }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
