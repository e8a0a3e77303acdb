/*
 * Computes SHA-224, SHA-256, SHA-384 and SHA-512 from one compression template. A functions struct
 * supplies the word type, step count, loading and mixing, the caller supplies the round constants,
 * and sha2_compress folds one block into eight state words. Two class templates tie this to the
 * shared block-hash base, and the four concrete classes add their digest size and starting words,
 * which reset must set before the first block. The 32-bit pair can use the processor's SHA
 * instructions, while the 64-bit pair goes through the portable code.
 */
#pragma once

#include <cstdint>

#include "crypto/hash_base.h"
#include "crypto/sha_ni.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

namespace detail {

// The functions that tell the SHA-256 and SHA-512 compressions apart.
struct sha256_functions {
    typedef std::uint32_t word;
    // Sizes the message schedule and bounds the step loop, so it must be a multiple of eight, and
    // the constant table needs at least this many entries.
    static constexpr unsigned rounds = 64;
    static word load(const unsigned char* p) { return load_be32(p); }
    static word big_sigma0(word x) { return rotr32(x, 2) ^ rotr32(x, 13) ^ rotr32(x, 22); }
    static word big_sigma1(word x) { return rotr32(x, 6) ^ rotr32(x, 11) ^ rotr32(x, 25); }
    // The last term is a shift, not a rotation: the three low bits of x drop out of it, and a
    // rotation here would give different digests.
    static word small_sigma0(word x) { return rotr32(x, 7) ^ rotr32(x, 18) ^ (x >> 3); }
    static word small_sigma1(word x) { return rotr32(x, 17) ^ rotr32(x, 19) ^ (x >> 10); }
};

struct sha512_functions {
    // Sixteen words of eight bytes make a block 128 bytes long, against 64 for the 32-bit words
    // above.
    typedef std::uint64_t word;
    static constexpr unsigned rounds = 80;
    static word load(const unsigned char* p) { return load_be64(p); }
    static word big_sigma0(word x) { return rotr64(x, 28) ^ rotr64(x, 34) ^ rotr64(x, 39); }
    static word big_sigma1(word x) { return rotr64(x, 14) ^ rotr64(x, 18) ^ rotr64(x, 41); }
    static word small_sigma0(word x) { return rotr64(x, 1) ^ rotr64(x, 8) ^ (x >> 7); }
    static word small_sigma1(word x) { return rotr64(x, 19) ^ rotr64(x, 61) ^ (x >> 6); }
};

// One step writes only d and h: d becomes the e of the next step and h becomes its a. The caller
// passes the variables in shifted order, which saves moving the other six along.
template <typename F>
inline void sha2_step(typename F::word a, typename F::word b, typename F::word c, typename F::word& d,
                      typename F::word e, typename F::word f, typename F::word g, typename F::word& h,
                      typename F::word word_plus_constant)
{
    // h has to be read here, before it is overwritten below. The bitwise term picks f's bit where
    // e is 1 and g's bit where e is 0: e=1, f=0, g=1 gives 1 ^ (1 & 1) = 0.
    const typename F::word t1 = h + F::big_sigma1(e) + (g ^ (e & (f ^ g))) + word_plus_constant;
    // The second term is the bitwise majority of a, b and c: 1, 0, 1 gives (1 & 0) | (1 & (1 | 0))
    // = 1.
    const typename F::word t2 = F::big_sigma0(a) + ((a & b) | (c & (a | b)));
    d += t1;
    h = t1 + t2;
}

// One block of FIPS 180-4's SHA-2 compression into the eight state words.
template <typename F>
inline void sha2_compress(typename F::word* state, const unsigned char* block, const typename F::word* k)
{
    typedef typename F::word word;
    // The whole schedule is expanded before the steps begin, taking 64 words of 4 bytes or 80
    // words of 8, so 256 or 640 bytes of stack.
    word w[F::rounds];
    for (unsigned i = 0; i < 16; ++i) {
        w[i] = F::load(block + sizeof(word) * i);
    }
    for (unsigned i = 16; i < F::rounds; ++i) {
        // Each word depends on earlier ones, so the loop must run upwards: w[16] comes from w[14],
        // w[9], w[1] and w[0].
        w[i] = F::small_sigma1(w[i - 2]) + w[i - 7] + F::small_sigma0(w[i - 15]) + w[i - 16];
    }
    word a = state[0], b = state[1], c = state[2], d = state[3];
    word e = state[4], f = state[5], g = state[6], h = state[7];
    // Eight steps per pass, each with the roles of the variables moved on
    // by one, so no variable is copied.
    for (unsigned t = 0; t < F::rounds; t += 8) {
        sha2_step<F>(a, b, c, d, e, f, g, h, w[t] + k[t]);
        sha2_step<F>(h, a, b, c, d, e, f, g, w[t + 1] + k[t + 1]);
        sha2_step<F>(g, h, a, b, c, d, e, f, w[t + 2] + k[t + 2]);
        sha2_step<F>(f, g, h, a, b, c, d, e, w[t + 3] + k[t + 3]);
        sha2_step<F>(e, f, g, h, a, b, c, d, w[t + 4] + k[t + 4]);
        sha2_step<F>(d, e, f, g, h, a, b, c, w[t + 5] + k[t + 5]);
        sha2_step<F>(c, d, e, f, g, h, a, b, w[t + 6] + k[t + 6]);
        // After this call every variable has its first role back, so the next pass can start with
        // the same argument order; 64 and 80 steps make 8 and 10 full passes.
        sha2_step<F>(b, c, d, e, f, g, h, a, w[t + 7] + k[t + 7]);
    }
    // Adding to the old words, not replacing them, chains this block to the ones before it.
    // Unsigned overflow wraps, as the algorithm requires.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

}  // namespace detail

// The SHA-256 compression, shared by SHA-224 and SHA-256 (FIPS 180-4).
template <unsigned D>
class hash_sha_224_256_base : public hash_sha_base<D, 256, unsigned int, 64, 64> {
public:
    ~hash_sha_224_256_base() override {}

    void update(const unsigned char* data, std::uint64_t size) override
    {
        // The base depends on D, so its members are found only through this->. The count is in
        // blocks of 64 bytes.
        this->update_in_place(data, size, [this](const unsigned char* blocks, std::uint64_t count) {
            compress(this->state.data(), blocks, count);
        });
    }

    void process_block() override
    {
        // The buffer must still hold the message block here, so clearing comes second.
        compress(this->state.data(), this->buffer.data(), 1);
        this->clear_block();
    }

    // `count` consecutive blocks into the chaining words, by the kernel in
    // use; the portable code is kept for processors without the SHA
    // instructions.
    static void compress(std::uint32_t* state, const unsigned char* blocks, std::uint64_t count)
    {
        // The kernel is looked up once per call and then given the whole run, so a longer run
        // spreads that cost over more blocks.
        if (detail::sha_kernel_in_use() == detail::sha_kernel::sha_extensions) {
            detail::sha256_compress_extensions(state, blocks, count);
            return;
        }
        for (; count != 0; --count, blocks += 64) {
            detail::sha2_compress<detail::sha256_functions>(state, blocks, round_constants);
        }
    }

    // Entry t belongs to step t, so the order matters. Each value is the upper half of the entry
    // at the same index in the 64-bit table below: 0x428a2f98 against 0x428a2f98d728ae22.
    static constexpr std::uint32_t round_constants[64] = {
        0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
        0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
        0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
        0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
        0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
        0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
        0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
        0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u};
};

// The SHA-512 compression, shared by SHA-384 and SHA-512 (FIPS 180-4).
template <unsigned D>
class hash_sha_384_512_base : public hash_sha_base<D, 512, std::uint64_t, 128, 128> {
public:
    ~hash_sha_384_512_base() override {}

    void process_block() override
    {
        // There is no kernel choice for 64-bit words: the buffered 128-byte block goes straight to
        // the portable code and is cleared only afterwards.
        detail::sha2_compress<detail::sha512_functions>(this->state.data(), this->buffer.data(), round_constants);
        this->clear_block();
    }

    // One entry for each of the 80 steps; sha2_compress indexes the table by step number without a
    // bounds check.
    static constexpr std::uint64_t round_constants[80] = {
        0x428a2f98d728ae22ull, 0x7137449123ef65cdull, 0xb5c0fbcfec4d3b2full, 0xe9b5dba58189dbbcull,
        0x3956c25bf348b538ull, 0x59f111f1b605d019ull, 0x923f82a4af194f9bull, 0xab1c5ed5da6d8118ull,
        0xd807aa98a3030242ull, 0x12835b0145706fbeull, 0x243185be4ee4b28cull, 0x550c7dc3d5ffb4e2ull,
        0x72be5d74f27b896full, 0x80deb1fe3b1696b1ull, 0x9bdc06a725c71235ull, 0xc19bf174cf692694ull,
        0xe49b69c19ef14ad2ull, 0xefbe4786384f25e3ull, 0x0fc19dc68b8cd5b5ull, 0x240ca1cc77ac9c65ull,
        0x2de92c6f592b0275ull, 0x4a7484aa6ea6e483ull, 0x5cb0a9dcbd41fbd4ull, 0x76f988da831153b5ull,
        0x983e5152ee66dfabull, 0xa831c66d2db43210ull, 0xb00327c898fb213full, 0xbf597fc7beef0ee4ull,
        0xc6e00bf33da88fc2ull, 0xd5a79147930aa725ull, 0x06ca6351e003826full, 0x142929670a0e6e70ull,
        0x27b70a8546d22ffcull, 0x2e1b21385c26c926ull, 0x4d2c6dfc5ac42aedull, 0x53380d139d95b3dfull,
        0x650a73548baf63deull, 0x766a0abb3c77b2a8ull, 0x81c2c92e47edaee6ull, 0x92722c851482353bull,
        0xa2bfe8a14cf10364ull, 0xa81a664bbc423001ull, 0xc24b8b70d0f89791ull, 0xc76c51a30654be30ull,
        0xd192e819d6ef5218ull, 0xd69906245565a910ull, 0xf40e35855771202aull, 0x106aa07032bbd1b8ull,
        0x19a4c116b8d2d0c8ull, 0x1e376c085141ab53ull, 0x2748774cdf8eeb99ull, 0x34b0bcb5e19b48a8ull,
        0x391c0cb3c5c95a63ull, 0x4ed8aa4ae3418acbull, 0x5b9cca4f7763e373ull, 0x682e6ff3d6b2b8a3ull,
        0x748f82ee5defb2fcull, 0x78a5636f43172f60ull, 0x84c87814a1f0ab72ull, 0x8cc702081a6439ecull,
        0x90befffa23631e28ull, 0xa4506cebde82bde9ull, 0xbef9a3f7b2c67915ull, 0xc67178f2e372532bull,
        0xca273eceea26619cull, 0xd186b8c721c0c207ull, 0xeada7dd6cde0eb1eull, 0xf57d4f7fee6ed178ull,
        0x06f067aa72176fbaull, 0x0a637dc5a2c898a6ull, 0x113f9804bef90daeull, 0x1b710b35131c471bull,
        0x28db77f523047d84ull, 0x32caab7b40c72493ull, 0x3c9ebe0a15c9bebcull, 0x431d67c49c100d4cull,
        0x4cc5d4becb3e42b6ull, 0x597f299cfc657e2aull, 0x5fcb6fab3ad6faecull, 0x6c44198c4a475817ull};
};

// SHA-224 runs the SHA-256 compression on the same eight-word state. Because its starting words
// differ, its digest is not simply a shortened SHA-256 digest of the same input.
class hash_sha224 : public hash_sha_224_256_base<224> {
public:
    ~hash_sha224() override {}
    void reset() override
    {
        // The base reset comes first so that the starting words copied below are what remains in
        // the state.
        hash_sha_224_256_base<224>::reset();
        static constexpr std::uint32_t initial[8] = {0xc1059ed8u, 0x367cd507u, 0x3070dd17u, 0xf70e5939u,
                                                     0xffc00b31u, 0x68581511u, 0x64f98fa7u, 0xbefa4fa4u};
        std::copy(initial, initial + 8, state.begin());
    }
};

class hash_sha256 : public hash_sha_224_256_base<256> {
public:
    ~hash_sha256() override {}
    void reset() override
    {
        hash_sha_224_256_base<256>::reset();
        // These are the upper halves of the SHA-512 starting words below: 0x6a09e667 against
        // 0x6a09e667f3bcc908.
        static constexpr std::uint32_t initial[8] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                                     0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
        std::copy(initial, initial + 8, state.begin());
    }
};

class hash_sha384 : public hash_sha_384_512_base<384> {
public:
    ~hash_sha384() override {}
    void reset() override
    {
        hash_sha_384_512_base<384>::reset();
        // The lower half of each word is the SHA-224 starting word at the same index:
        // 0xcbbb9d5dc1059ed8 ends in 0xc1059ed8.
        static constexpr std::uint64_t initial[8] = {0xcbbb9d5dc1059ed8ull, 0x629a292a367cd507ull,
                                                     0x9159015a3070dd17ull, 0x152fecd8f70e5939ull,
                                                     0x67332667ffc00b31ull, 0x8eb44a8768581511ull,
                                                     0xdb0c2e0d64f98fa7ull, 0x47b5481dbefa4fa4ull};
        std::copy(initial, initial + 8, state.begin());
    }
};

class hash_sha512 : public hash_sha_384_512_base<512> {
public:
    ~hash_sha512() override {}
    void reset() override
    {
        hash_sha_384_512_base<512>::reset();
        static constexpr std::uint64_t initial[8] = {0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull,
                                                     0x3c6ef372fe94f82bull, 0xa54ff53a5f1d36f1ull,
                                                     0x510e527fade682d1ull, 0x9b05688c2b3e6c1full,
                                                     0x1f83d9abfb41bd6bull, 0x5be0cd19137e2179ull};
        // The copy replaces all eight words, so no chaining value of an earlier message carries
        // over into the next one.
        std::copy(initial, initial + 8, state.begin());
    }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
