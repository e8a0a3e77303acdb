#include "crypto/sha_ni.h"

#include <atomic>

#include "crypto/hash_sha2.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QUARNEL_SHA_X86 1
#else
#define QUARNEL_SHA_X86 0
#endif

namespace obru {
namespace crypto {
namespace stream {
namespace hash {
namespace detail {

namespace {

std::atomic<sha_kernel>& chosen_kernel()
{
    static std::atomic<sha_kernel> kernel(sha_extensions_supported() ? sha_kernel::sha_extensions
                                                                     : sha_kernel::portable);
    return kernel;
}

}  // namespace

bool sha_extensions_supported()
{
#if QUARNEL_SHA_X86
    // Asked of the processor itself: clang has no "sha" name for
    // __builtin_cpu_supports, and the fuzz build compiles this with clang.
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    const bool sha = (ebx & bit_SHA) != 0;
    return sha && ssse3 && sse41;
#else
    return false;
#endif
}

sha_kernel sha_kernel_in_use()
{
    return chosen_kernel().load(std::memory_order_relaxed);
}

bool select_sha_kernel(sha_kernel kernel)
{
    if (kernel == sha_kernel::sha_extensions && !sha_extensions_supported()) {
        return false;
    }
    chosen_kernel().store(kernel, std::memory_order_relaxed);
    return true;
}

#if QUARNEL_SHA_X86

// Only these functions may use the instructions; the rest of the build stays
// plain x86-64 and calls them after the check above.
#define QUARNEL_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))
#define QUARNEL_SHA_INLINE __attribute__((target("sha,sse4.1,ssse3"), always_inline)) inline

namespace {

QUARNEL_SHA_INLINE __m128i load_words(const unsigned char* p, __m128i byte_order)
{
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), byte_order);
}

// Four of SHA-1's eighty steps, `g` the group. The sixteen schedule words in
// flight sit in w[0..3], four to a register, w[g % 4] the group's own; the
// fifth working variable alternates between e[0] and e[1]. The schedule
// instructions run ahead: each group completes the words of the next (msg2),
// and starts those of three groups on (msg1, xor).
template <unsigned g>
QUARNEL_SHA_INLINE void sha1_group(__m128i& abcd, __m128i (&e)[2], __m128i (&w)[4])
{
    const __m128i own = w[g % 4];
    __m128i& e_in = e[g % 2];
    if constexpr (g == 0) {
        e_in = _mm_add_epi32(e_in, own);
    } else {
        e_in = _mm_sha1nexte_epu32(e_in, own);
    }
    e[(g + 1) % 2] = abcd;
    if constexpr (g >= 3 && g <= 18) {
        w[(g + 1) % 4] = _mm_sha1msg2_epu32(w[(g + 1) % 4], own);
    }
    abcd = _mm_sha1rnds4_epu32(abcd, e_in, g / 5);
    if constexpr (g >= 1 && g <= 16) {
        w[(g + 3) % 4] = _mm_sha1msg1_epu32(w[(g + 3) % 4], own);
    }
    if constexpr (g >= 2 && g <= 17) {
        w[(g + 2) % 4] = _mm_xor_si128(w[(g + 2) % 4], own);
    }
}

// Four of SHA-256's sixty-four rounds, `g` the group; the schedule words as
// for SHA-1. The state is held as the pairs ABEF and CDGH the instructions
// take.
template <unsigned g>
QUARNEL_SHA_INLINE void sha256_group(__m128i& abef, __m128i& cdgh, __m128i (&w)[4])
{
    const std::uint32_t* k = hash_sha_224_256_base<256>::round_constants + 4 * g;
    const __m128i own = w[g % 4];
    const __m128i words_plus_constants =
        _mm_add_epi32(own, _mm_loadu_si128(reinterpret_cast<const __m128i*>(k)));
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words_plus_constants);
    if constexpr (g >= 3 && g <= 14) {
        __m128i& next = w[(g + 1) % 4];
        next = _mm_add_epi32(next, _mm_alignr_epi8(own, w[(g + 3) % 4], 4));
        next = _mm_sha256msg2_epu32(next, own);
    }
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(words_plus_constants, 0x0E));
    if constexpr (g >= 1 && g <= 12) {
        w[(g + 3) % 4] = _mm_sha256msg1_epu32(w[(g + 3) % 4], own);
    }
}

}  // namespace

QUARNEL_SHA_TARGET void sha1_compress_extensions(std::uint32_t* state, const unsigned char* blocks,
                                                 std::uint64_t count)
{
    // The words big-endian and in reverse order: the instructions want A in
    // the top lane.
    const __m128i byte_order = _mm_set_epi64x(0x0001020304050607ll, 0x08090a0b0c0d0e0fll);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e_word = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

    for (; count != 0; --count, blocks += 64) {
        const __m128i abcd_before = abcd;
        const __m128i e_before = e_word;
        __m128i w[4] = {load_words(blocks, byte_order), load_words(blocks + 16, byte_order),
                        load_words(blocks + 32, byte_order), load_words(blocks + 48, byte_order)};
        __m128i e[2] = {e_word, _mm_setzero_si128()};
        sha1_group<0>(abcd, e, w);
        sha1_group<1>(abcd, e, w);
        sha1_group<2>(abcd, e, w);
        sha1_group<3>(abcd, e, w);
        sha1_group<4>(abcd, e, w);
        sha1_group<5>(abcd, e, w);
        sha1_group<6>(abcd, e, w);
        sha1_group<7>(abcd, e, w);
        sha1_group<8>(abcd, e, w);
        sha1_group<9>(abcd, e, w);
        sha1_group<10>(abcd, e, w);
        sha1_group<11>(abcd, e, w);
        sha1_group<12>(abcd, e, w);
        sha1_group<13>(abcd, e, w);
        sha1_group<14>(abcd, e, w);
        sha1_group<15>(abcd, e, w);
        sha1_group<16>(abcd, e, w);
        sha1_group<17>(abcd, e, w);
        sha1_group<18>(abcd, e, w);
        sha1_group<19>(abcd, e, w);
        // e[0] holds A as it stood before the last four steps; rotated, it is
        // the new E, to which the feed-forward adds the old one.
        e_word = _mm_sha1nexte_epu32(e[0], e_before);
        abcd = _mm_add_epi32(abcd, abcd_before);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e_word, 3));
}

QUARNEL_SHA_TARGET void sha256_compress_extensions(std::uint32_t* state, const unsigned char* blocks,
                                                   std::uint64_t count)
{
    const __m128i byte_order = _mm_set_epi64x(0x0c0d0e0f08090a0bll, 0x0405060700010203ll);
    // From the words A..H in memory to the lanes ABEF and CDGH, A and C on top.
    const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; count != 0; --count, blocks += 64) {
        const __m128i abef_before = abef;
        const __m128i cdgh_before = cdgh;
        __m128i w[4] = {load_words(blocks, byte_order), load_words(blocks + 16, byte_order),
                        load_words(blocks + 32, byte_order), load_words(blocks + 48, byte_order)};
        sha256_group<0>(abef, cdgh, w);
        sha256_group<1>(abef, cdgh, w);
        sha256_group<2>(abef, cdgh, w);
        sha256_group<3>(abef, cdgh, w);
        sha256_group<4>(abef, cdgh, w);
        sha256_group<5>(abef, cdgh, w);
        sha256_group<6>(abef, cdgh, w);
        sha256_group<7>(abef, cdgh, w);
        sha256_group<8>(abef, cdgh, w);
        sha256_group<9>(abef, cdgh, w);
        sha256_group<10>(abef, cdgh, w);
        sha256_group<11>(abef, cdgh, w);
        sha256_group<12>(abef, cdgh, w);
        sha256_group<13>(abef, cdgh, w);
        sha256_group<14>(abef, cdgh, w);
        sha256_group<15>(abef, cdgh, w);
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

#else

// Never called: sha_extensions_supported() is false here.
void sha1_compress_extensions(std::uint32_t*, const unsigned char*, std::uint64_t) {}
void sha256_compress_extensions(std::uint32_t*, const unsigned char*, std::uint64_t) {}

#endif

}  // namespace detail
}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
