// SHA-1, SHA-224 and SHA-256 under each compression kernel: the portable
// code and the processor's SHA instructions give the published digests and
// the same words as each other, whatever the length, split or alignment.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "DigestCatalog.h"
#include "crypto/hash_sha1.h"
#include "crypto/hash_sha2.h"
#include "crypto/sha_ni.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {
namespace detail {

const char* kernelName(sha_kernel kernel)
{
    return kernel == sha_kernel::portable ? "portable" : "sha_extensions";
}

// Names the kernel in a failure message, where GoogleTest would show bytes.
void PrintTo(sha_kernel kernel, std::ostream* out)
{
    *out << kernelName(kernel);
}

}  // namespace detail
}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru

namespace digest_test {
namespace {

namespace hash = obru::crypto::stream::hash;
using hash::detail::kernelName;
using hash::detail::sha_kernel;

// Puts the kernel under test in use and the chosen one back afterwards, so
// the other tests of this program see the choice made at start.
class ShaKernel : public ::testing::TestWithParam<sha_kernel> {
protected:
    void SetUp() override
    {
        chosen = hash::detail::sha_kernel_in_use();
        if (GetParam() == sha_kernel::sha_extensions && !hash::detail::sha_extensions_supported()) {
            GTEST_SKIP() << "this processor lacks the SHA instructions (or SSSE3/SSE4.1)";
        }
        ASSERT_TRUE(hash::detail::select_sha_kernel(GetParam()));
        ASSERT_EQ(hash::detail::sha_kernel_in_use(), GetParam());
    }
    void TearDown() override { hash::detail::select_sha_kernel(chosen); }

    sha_kernel chosen = sha_kernel::portable;
};

const char* const shaNames[] = {"sha1", "sha224", "sha256"};

TEST_P(ShaKernel, EveryPublishedVectorWholeAndInUnevenPieces)
{
    std::size_t checked = 0;
    for (const Vector& v : readVectors()) {
        if (std::find(std::begin(shaNames), std::end(shaNames), v.name) == std::end(shaNames)) {
            continue;
        }
        SCOPED_TRACE(v.line);
        const Algorithm& a = algorithm(v.name);
        const std::size_t n = v.input.size();
        EXPECT_EQ(toHex(a.compute(v.input, {})), v.digest);
        // A piece that leaves the buffer part full, then one that ends past
        // the next block boundary, then the rest in place.
        EXPECT_EQ(toHex(a.compute(v.input, {std::min<std::size_t>(5, n), std::min<std::size_t>(70, n)})), v.digest);
        ++checked;
    }
    EXPECT_GT(checked, 30u);
}

// Digest of `size` bytes at `data`, which need not be aligned, fed in pieces
// that start at the offsets in `cuts`.
template <typename H>
Bytes digestInPieces(const unsigned char* data, std::size_t size, const std::vector<std::size_t>& cuts)
{
    H h;
    h.reset();
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        const std::size_t to = std::min(cut, size);
        h.update(data + from, to - from);
        from = to;
    }
    h.update(data + from, size - from);
    typename H::digest_type out;
    h.finish(out);
    return Bytes(out.begin(), out.end());
}

template <typename H>
Bytes digestUnder(sha_kernel kernel, const unsigned char* data, std::size_t size,
                  const std::vector<std::size_t>& cuts)
{
    const sha_kernel before = hash::detail::sha_kernel_in_use();
    hash::detail::select_sha_kernel(kernel);
    const Bytes digest = digestInPieces<H>(data, size, cuts);
    hash::detail::select_sha_kernel(before);
    return digest;
}

// Against the portable kernel with the same bytes in one update: every
// length up to past four blocks, at several alignments of a 16-byte load,
// in one update and split inside, at and around the block boundaries.
template <typename H>
void expectSameAsPortableAtEveryLength(sha_kernel kernel)
{
    const Bytes data = randomBytes(300 + 16, 41);
    const std::vector<std::vector<std::size_t>> splits = {
        {}, {1}, {63}, {64}, {65}, {0, 0, 64, 64, 128}, {7, 71, 135, 199}, {150}, {3, 4, 5, 6, 200},
    };
    for (std::size_t length = 0; length <= 300; ++length) {
        for (std::size_t alignment : {0, 1, 2, 3, 4, 7, 8, 12, 15}) {
            const unsigned char* bytes = data.data() + alignment;
            const std::string expected = toHex(digestUnder<H>(sha_kernel::portable, bytes, length, {}));
            for (const std::vector<std::size_t>& cuts : splits) {
                ASSERT_EQ(toHex(digestUnder<H>(kernel, bytes, length, cuts)), expected)
                    << "length " << length << ", alignment " << alignment << ", "
                    << cuts.size() << " cuts from " << (cuts.empty() ? 0 : cuts.front());
            }
        }
    }
}

TEST_P(ShaKernel, SameDigestsAsPortableAtEveryLengthAlignmentAndSplit)
{
    expectSameAsPortableAtEveryLength<hash::hash_sha1>(GetParam());
    expectSameAsPortableAtEveryLength<hash::hash_sha224>(GetParam());
    expectSameAsPortableAtEveryLength<hash::hash_sha256>(GetParam());
}

// Several blocks in one call from a chaining state that is not the initial
// one: the kernels carry the words from block to block the same way.
TEST_P(ShaKernel, MultiBlockCompressionFromAnyStateMatchesPortableBlockByBlock)
{
    const Bytes blocks = randomBytes(64 * 9, 77);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const Bytes stateBytes = randomBytes(32, seed);
        std::array<std::uint32_t, 8> start;
        for (unsigned i = 0; i < 8; ++i) {
            start[i] = hash::load_be32(stateBytes.data() + 4 * i);
        }
        for (std::uint64_t count = 0; count <= 9; ++count) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", blocks " + std::to_string(count));
            std::array<std::uint32_t, 8> portable = start;
            std::array<std::uint32_t, 8> underTest = start;
            for (std::uint64_t b = 0; b < count; ++b) {
                hash::hash_sha1::compress_portable(portable.data(), blocks.data() + 64 * b);
            }
            hash::hash_sha1::compress(underTest.data(), blocks.data(), count);
            EXPECT_EQ(underTest, portable) << "sha1";

            portable = start;
            underTest = start;
            for (std::uint64_t b = 0; b < count; ++b) {
                hash::detail::sha2_compress<hash::detail::sha256_functions>(
                    portable.data(), blocks.data() + 64 * b, hash::hash_sha256::round_constants);
            }
            hash::hash_sha256::compress(underTest.data(), blocks.data(), count);
            EXPECT_EQ(underTest, portable) << "sha256";
        }
    }
}

// A long input crosses many whole blocks in place; the one-update digest,
// the digest of pieces that leave the buffer part full, and the published
// million-'a' digests agree.
TEST_P(ShaKernel, MillionBytesInOddPiecesGiveThePublishedDigests)
{
    const Bytes millionA(1000000, 'a');
    std::vector<std::size_t> cuts;
    for (std::size_t at = 1; at < millionA.size(); at += 4099) {
        cuts.push_back(at);
    }
    EXPECT_EQ(toHex(digestInPieces<hash::hash_sha1>(millionA.data(), millionA.size(), cuts)),
              "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(toHex(digestInPieces<hash::hash_sha224>(millionA.data(), millionA.size(), cuts)),
              "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67");
    EXPECT_EQ(toHex(digestInPieces<hash::hash_sha256>(millionA.data(), millionA.size(), cuts)),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

INSTANTIATE_TEST_SUITE_P(Kernels, ShaKernel, ::testing::Values(sha_kernel::portable, sha_kernel::sha_extensions),
                         [](const ::testing::TestParamInfo<sha_kernel>& info) { return kernelName(info.param); });

TEST(ShaKernelChoice, TheInstructionsAreUsedExactlyWhereTheProcessorHasThem)
{
    EXPECT_EQ(hash::detail::sha_kernel_in_use() == sha_kernel::sha_extensions,
              hash::detail::sha_extensions_supported());
}

TEST(ShaKernelChoice, PortableCanAlwaysBeChosenAndTheInstructionsOnlyWhereSupported)
{
    const sha_kernel chosen = hash::detail::sha_kernel_in_use();
    EXPECT_TRUE(hash::detail::select_sha_kernel(sha_kernel::portable));
    EXPECT_EQ(hash::detail::sha_kernel_in_use(), sha_kernel::portable);
    EXPECT_EQ(hash::detail::select_sha_kernel(sha_kernel::sha_extensions), hash::detail::sha_extensions_supported());
    EXPECT_EQ(hash::detail::sha_kernel_in_use() == sha_kernel::sha_extensions,
              hash::detail::sha_extensions_supported());
    hash::detail::select_sha_kernel(chosen);
}

}  // namespace
}  // namespace digest_test
