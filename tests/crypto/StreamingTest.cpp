// The life of a digest object: any split of the input gives the same digest,
// finish and value agree, and reset is what loads the initial values.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DigestCatalog.h"
#include "crypto/hash_gost.h"
#include "crypto/hash_md.h"
#include "crypto/hash_ripemd.h"
#include "crypto/hash_sha1.h"
#include "crypto/hash_sha2.h"
#include "crypto/hash_sha3.h"

namespace digest_test {
namespace {

namespace hash = obru::crypto::stream::hash;

// The cuts at 0 and at the full length are included, so an empty first piece and an empty last
// piece must change nothing either.
TEST(Streaming, TwoPiecesAtEveryOffsetMatchOneUpdate)
{
    for (const Algorithm& a : algorithms()) {
        SCOPED_TRACE(a.name);
        // Two whole blocks and 7 bytes put cuts before, on and after both block boundaries and
        // leave bytes buffered at the end. A 64-byte block gives 135 bytes and so 136 cuts.
        const Bytes data = randomBytes(2 * a.blockBytes + 7, 11);
        const Bytes whole = a.compute(data, {});
        for (std::size_t cut = 0; cut <= data.size(); ++cut) {
            ASSERT_EQ(a.compute(data, {cut}), whole) << "cut at " << cut;
        }
    }
}

TEST(Streaming, EqualPiecesOfEverySizeMatchOneUpdate)
{
    for (const Algorithm& a : algorithms()) {
        SCOPED_TRACE(a.name);
        const Bytes data = randomBytes(3 * a.blockBytes + 5, 23);
        const Bytes whole = a.compute(data, {});
        // Sizes run one past the block so that the fill of the buffer drifts. With 64-byte blocks
        // the input is 197 bytes, and pieces of 65 cut it at 65, 130 and 195, which leaves 1, 2
        // and then 3 bytes waiting.
        for (std::size_t piece = 1; piece <= a.blockBytes + 1; ++piece) {
            std::vector<std::size_t> cuts;
            for (std::size_t at = piece; at < data.size(); at += piece) {
                cuts.push_back(at);
                cuts.push_back(at);  // and an empty update in between
            }
            ASSERT_EQ(a.compute(data, cuts), whole) << "pieces of " << piece;
        }
    }
}

// Without reset the state starts from zero: only the digests whose
// initial value is zero come out right.
TEST(Streaming, DigestWithoutResetStartsFromZeroState)
{
    const Bytes data = textBytes("abc");
    for (const Algorithm& a : algorithms()) {
        SCOPED_TRACE(a.name);
        // A name shorter than five letters just fails the prefix comparison. An algorithm with a
        // zero initial value that joins the catalogue must be matched here too, or the inequality
        // below fails for it.
        const bool zeroInitial = a.name == "md2" || a.name == "gost" || a.name.compare(0, 5, "sha3_") == 0;
        if (zeroInitial) {
            EXPECT_EQ(toHex(a.computeWithoutReset(data)), toHex(a.compute(data, {})));
        } else {
            EXPECT_NE(toHex(a.computeWithoutReset(data)), toHex(a.compute(data, {})));
        }
    }
}

// Reads value() after finish, then runs the same input again on the same object. H needs a default
// constructor that leaves the loading of initial values to reset.
template <typename H>
void expectValueRepeatsFinish()
{
    H h;
    h.reset();
    // 100 bytes are one block plus 36 bytes where blocks have 64, and less than one block where
    // they have 128, so finish has buffered bytes to pad either way.
    const Bytes data = randomBytes(100, 5);
    h.update(data.data(), data.size());
    typename H::digest_type finished;
    h.finish(finished);
    EXPECT_EQ(h.value(), finished);
    // The second read shows that the first one left the state as it was.
    EXPECT_EQ(h.value(), finished);
    // And reset starts a fresh digest on the same object.
    h.reset();
    h.update(data.data(), data.size());
    // A separate array, so the match with the first digest can only come from the second run.
    typename H::digest_type again;
    h.finish(again);
    EXPECT_EQ(again, finished);
}

TEST(Streaming, ValueAfterFinishRepeatsTheDigestAndResetRestarts)
{
    // The template needs types, which the loops over the catalogue do not give, so a new hash
    // class has to be added to this list by hand.
    expectValueRepeatsFinish<hash::hash_md2>();
    expectValueRepeatsFinish<hash::hash_md4>();
    expectValueRepeatsFinish<hash::hash_md5>();
    expectValueRepeatsFinish<hash::hash_sha1>();
    expectValueRepeatsFinish<hash::hash_sha224>();
    expectValueRepeatsFinish<hash::hash_sha256>();
    expectValueRepeatsFinish<hash::hash_sha384>();
    expectValueRepeatsFinish<hash::hash_sha512>();
    expectValueRepeatsFinish<hash::hash_sha3<224>>();
    expectValueRepeatsFinish<hash::hash_sha3<256>>();
    expectValueRepeatsFinish<hash::hash_sha3<384>>();
    expectValueRepeatsFinish<hash::hash_sha3<512>>();
    expectValueRepeatsFinish<hash::hash_ripemd128>();
    expectValueRepeatsFinish<hash::hash_ripemd160>();
    expectValueRepeatsFinish<hash::hash_ripemd256>();
    expectValueRepeatsFinish<hash::hash_ripemd320>();
    expectValueRepeatsFinish<hash::hash_gost>();
}

// Reads the state with no update and no finish, so the result is the initial words in the byte
// order of the digest, cut to its length.
template <typename H>
std::string valueAfterReset()
{
    H h;
    h.reset();
    const typename H::digest_type v = h.value();
    return toHex(Bytes(v.begin(), v.end()));
}

TEST(Streaming, ValueRightAfterResetShowsTheInitialWordsInOutputOrder)
{
    EXPECT_EQ(valueAfterReset<hash::hash_ripemd128>(), "0123456789abcdeffedcba9876543210");
    // MD5 writes words low byte first: 0x67452301 comes out as 01 23 45 67. SHA-1 below starts
    // from the same word but writes the high byte first, as 67 45 23 01.
    EXPECT_EQ(valueAfterReset<hash::hash_md5>(), "0123456789abcdeffedcba9876543210");
    EXPECT_EQ(valueAfterReset<hash::hash_ripemd160>(), "0123456789abcdeffedcba9876543210f0e1d2c3");
    EXPECT_EQ(valueAfterReset<hash::hash_ripemd256>(),
              "0123456789abcdeffedcba98765432101032547698badcfeefcdab8967452301");
    EXPECT_EQ(valueAfterReset<hash::hash_ripemd320>(),
              "0123456789abcdeffedcba9876543210f0e1d2c3"
              "1032547698badcfeefcdab89674523010f1e2d3c");
    EXPECT_EQ(valueAfterReset<hash::hash_sha1>(), "67452301efcdab8998badcfe10325476c3d2e1f0");
    // Seven words, 28 bytes: the eighth word of the SHA-224 state is not part of the digest and so
    // does not show.
    EXPECT_EQ(valueAfterReset<hash::hash_sha224>(), "c1059ed8367cd5073070dd17f70e5939ffc00b316858151164f98fa7");
    EXPECT_EQ(valueAfterReset<hash::hash_sha384>(),
              "cbbb9d5dc1059ed8629a292a367cd5079159015a3070dd17152fecd8f70e593967332667ffc00b318eb44a8768581511");
    // Two hex digits stand for one byte, so 32 zeros are the 16-byte digest of MD2 and 64 zeros
    // are a 32-byte digest.
    EXPECT_EQ(valueAfterReset<hash::hash_md2>(), std::string(32, '0'));
    EXPECT_EQ(valueAfterReset<hash::hash_gost>(), std::string(64, '0'));
    EXPECT_EQ(valueAfterReset<hash::hash_sha3<256>>(), std::string(64, '0'));
}

// The double-width RIPEMD variants are not two narrow digests side by side.
TEST(Streaming, DoubleWidthRipemdIsNotTwoNarrowDigests)
{
    const Bytes data = textBytes("abc");
    const Bytes r128 = algorithm("ripemd128").compute(data, {});
    const Bytes r160 = algorithm("ripemd160").compute(data, {});
    const Bytes r256 = algorithm("ripemd256").compute(data, {});
    const Bytes r320 = algorithm("ripemd320").compute(data, {});
    // The first half starts from the same words as the narrow digest, as the test of initial words
    // shows, so a difference here comes from the rounds and not from the start.
    EXPECT_NE(Bytes(r256.begin(), r256.begin() + 16), r128);
    EXPECT_NE(Bytes(r256.begin() + 16, r256.end()), r128);
    EXPECT_NE(Bytes(r320.begin(), r320.begin() + 20), r160);
    EXPECT_NE(Bytes(r320.begin() + 20, r320.end()), r160);
}

// Exposes the members to check the buffer and sum invariants.
class OpenGost : public hash::hash_gost {
public:
    using hash::hash_gost::buffer;
    using hash::hash_gost::count;
    using hash::hash_gost::sum;
    using hash::hash_gost::total;
};

TEST(Gost, ControlSumOfTwoErasedBlocksCarriesThroughEveryWordAndDropsTheTop)
{
    OpenGost h;
    h.reset();
    const Bytes erased(64, 0xFF);
    // GOST blocks have 32 bytes, so this is two whole blocks. Both are added to the sum during
    // update, and the sum is read before a finish could change it.
    h.update(erased.data(), erased.size());
    EXPECT_EQ(h.count, 0u);
    EXPECT_EQ(h.total, 64u);
    // 2 * (2^256 - 1) mod 2^256 = 2^256 - 2
    EXPECT_EQ(h.sum[0], 0xFFFFFFFEu);
    // The low word gives FFFFFFFF + FFFFFFFF = 1FFFFFFFE, so FFFFFFFE stays and 1 carries. Each
    // higher word adds that carry and gives 1FFFFFFFF, so FFFFFFFF stays and 1 carries again; the
    // carry out of word 7 is lost.
    for (unsigned i = 1; i < 8; ++i) {
        EXPECT_EQ(h.sum[i], 0xFFFFFFFFu) << "word " << i;
    }
}

TEST(Gost, TablesAreTheSubstitutionAndRotationOfTheRoundFunction)
{
    OpenGost h;  // construction builds the tables
    ASSERT_TRUE(hash::hash_gost::tables_ready);
    for (std::uint32_t w : {0x00000000u, 0x12345678u, 0xFFFFFFFFu, 0xA5C3F00Fu, 0x0F1E2D3Cu}) {
        std::uint32_t substituted = 0;
        for (unsigned k = 0; k < 8; ++k) {
            // Row k replaces the k-th nibble from the low end and puts the result back in the same
            // place. For 0x12345678, row 0 looks up 8 and row 7 looks up 1.
            substituted |= static_cast<std::uint32_t>(hash::hash_gost::sbox[k][(w >> (4 * k)) & 15]) << (4 * k);
        }
        const std::uint32_t expected = (substituted << 11) | (substituted >> 21);
        // Each table serves one input byte and already includes the rotation by 11. The four
        // results occupy different bits, so XOR joins them just as OR would.
        const std::uint32_t fromTables = hash::hash_gost::lookup_tables[0][w & 0xFF] ^
                                         hash::hash_gost::lookup_tables[1][(w >> 8) & 0xFF] ^
                                         hash::hash_gost::lookup_tables[2][(w >> 16) & 0xFF] ^
                                         hash::hash_gost::lookup_tables[3][w >> 24];
        EXPECT_EQ(fromTables, expected) << std::hex << w;
    }
    // Building them again changes nothing.
    const std::uint32_t before = hash::hash_gost::lookup_tables[2][0x5A];
    // The tables are static and shared by all objects of the class, so a rebuild that altered them
    // would change later digests as well.
    hash::hash_gost::init_tables();
    EXPECT_EQ(hash::hash_gost::lookup_tables[2][0x5A], before);
}

// Exposes the buffer to watch the padding a finish block receives.
class OpenSha3 : public hash::hash_sha3<256> {
public:
    using hash::hash_sha3<256>::buffer;
    using hash::hash_sha3<256>::count;
};

TEST(Sha3, PadXorsTheDomainByteAndTheFinalBitIntoOneByteWhenOnlyOneIsLeft)
{
    OpenSha3 h;
    h.reset();
    // A SHA3-256 block has 136 bytes, so 135 leave a single free byte. It must take both marks:
    // 0x06 ^ 0x80 = 0x86.
    const Bytes data(135, 0);
    h.update(data.data(), data.size());
    ASSERT_EQ(h.count, 135u);
    h.pad();
    EXPECT_EQ(h.buffer[135], 0x86);

    h.reset();
    h.update(data.data(), 10);
    h.pad();
    EXPECT_EQ(h.buffer[10], 0x06);
    EXPECT_EQ(h.buffer[135], 0x80);
    // The ten data bytes are zero too, so 136 bytes less the two marks leave 134 zeros. Leftovers
    // of the first case would lower the count.
    EXPECT_EQ(std::count(h.buffer.begin(), h.buffer.end(), 0), 134);
}

// Gives the watching class below a base whose buffer can be read.
class OpenMd2 : public hash::hash_md2 {
public:
    using hash::hash_md2::buffer;
    using hash::hash_md2::count;
};

// finalize pads with p bytes of value p; watch it through process_block.
class PadWatchingMd2 : public OpenMd2 {
public:
    // The base class calls this virtual method for each full buffer. The copy is taken before the
    // real processing, while the buffer still holds the padded input.
    void process_block() override
    {
        // Only the first block since the list was last empty is kept, so blocks processed after
        // the padding do not appear. A test that wants to watch again has to clear the list.
        if (blocks.size() < 1) {
            blocks.emplace_back(buffer.begin(), buffer.end());
        }
        OpenMd2::process_block();
    }
    std::vector<Bytes> blocks;
};

TEST(Md2, PaddingIsOneToSixteenBytesOfTheirCount)
{
    struct Case {
        std::size_t length;
        Bytes expectedTail;
    };
    // Count and value are the same number p, with p = 16 - length: 15 bytes get a single 1, and an
    // empty input gets sixteen bytes of 16.
    const Case cases[] = {{15, Bytes(1, 1)}, {0, Bytes(16, 16)}, {1, Bytes(15, 15)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        PadWatchingMd2 h;
        h.reset();
        const Bytes data(c.length, 'x');
        h.update(data.data(), data.size());
        ASSERT_TRUE(h.blocks.empty());
        h.finalize();
        ASSERT_EQ(h.blocks.size(), 1u);
        EXPECT_EQ(Bytes(h.blocks[0].begin() + (16 - c.expectedTail.size()), h.blocks[0].end()), c.expectedTail);
    }
    // A whole block of input gets a whole block of padding.
    PadWatchingMd2 h;
    h.reset();
    const Bytes data(16, 'x');
    h.update(data.data(), data.size());
    ASSERT_EQ(h.blocks.size(), 1u);
    // The input block is already recorded, and a list that is not empty takes no more. Without
    // this the padding block would be missed.
    h.blocks.clear();
    h.finalize();
    ASSERT_EQ(h.blocks.size(), 1u);
    EXPECT_EQ(h.blocks[0], Bytes(16, 16));
}

}  // namespace
}  // namespace digest_test

namespace digest_test {
namespace {

// Records the blocks that finalize hands to process_block.
template <typename H>
class FinalBlocks : public H {
public:
    using H::count;
    using H::total;
    // The buffer is copied before H processes it. It is reached through this-> because the base
    // class depends on the template parameter.
    void process_block() override
    {
        if (watching) {
            blocks.emplace_back(this->buffer.begin(), this->buffer.end());
        }
        H::process_block();
    }
    bool watching = false;
    std::vector<Bytes> blocks;
};

// The final blocks of `length` bytes of 'q', optionally with `total`
// overridden just before finalize to reach lengths no test can feed.
// The MD and SHA length fields consume `total`; SHA-3 and GOST keep it.
template <typename H>
std::vector<Bytes> finalBlocks(std::size_t length, std::uint64_t forcedTotal = 0, bool consumesTotal = true)
{
    FinalBlocks<H> h;
    h.reset();
    const Bytes data(length, 'q');
    h.update(data.data(), data.size());
    // Zero means that the total counted by update stays in force, so a total of zero cannot be
    // forced.
    if (forcedTotal != 0) {
        h.total = forcedTotal;
    }
    // Set only after update, so whole message blocks are left out: 64 bytes under MD5 record one
    // block, not two.
    h.watching = true;
    typename H::digest_type out;
    h.finish(out);
    // Callers pass false for SHA-3 and GOST, whose total survives finish. The buffer count has to
    // be back at zero for every hash.
    if (consumesTotal) {
        EXPECT_EQ(h.total, 0u);
    }
    EXPECT_EQ(h.count, 0u);
    return h.blocks;
}

struct PaddingCase {
    const char* what;
    std::size_t length;
    std::size_t blocks;
    std::size_t markerAt;  // offset of the 0x80 byte in the first final block
};

TEST(Padding, TheLengthFieldDecidesWhetherASecondFinalBlockIsNeeded)
{
    // The 0x80 marker and an 8-byte length must fit behind the data in 64 bytes. 55 + 1 + 8 = 64
    // just fits, while 56 + 1 + 8 = 65 needs a second block. The marker stands at the length
    // modulo 64.
    const PaddingCase cases64[] = {
        {"empty", 0, 1, 0}, {"55 bytes", 55, 1, 55}, {"56 bytes", 56, 2, 56},
        {"63 bytes", 63, 2, 63}, {"a whole block", 64, 1, 0}, {"65 bytes", 65, 1, 1},
    };
    for (const PaddingCase& c : cases64) {
        SCOPED_TRACE(c.what);
        for (const std::vector<Bytes>& blocks :
             {finalBlocks<hash::hash_md5>(c.length), finalBlocks<hash::hash_sha256>(c.length),
              finalBlocks<hash::hash_ripemd160>(c.length)}) {
            ASSERT_EQ(blocks.size(), c.blocks);
            EXPECT_EQ(blocks[0][c.markerAt], 0x80);
        }
    }
    // With 128-byte blocks the length field has 16 bytes, so the limit is 111 + 1 + 16 = 128.
    const PaddingCase cases128[] = {
        {"111 bytes", 111, 1, 111}, {"112 bytes", 112, 2, 112}, {"127 bytes", 127, 2, 127}, {"128 bytes", 128, 1, 0},
    };
    for (const PaddingCase& c : cases128) {
        SCOPED_TRACE(c.what);
        const std::vector<Bytes> blocks = finalBlocks<hash::hash_sha512>(c.length);
        ASSERT_EQ(blocks.size(), c.blocks);
        EXPECT_EQ(blocks[0][c.markerAt], 0x80);
    }
}

TEST(Padding, BitCountOfAWholeBlockInputInBothByteOrders)
{
    // 64 bytes = 512 bits = 0x200.
    const Bytes md5Block = finalBlocks<hash::hash_md5>(64).at(0);
    EXPECT_EQ(toHex(Bytes(md5Block.begin() + 56, md5Block.end())), "0002000000000000");
    const Bytes shaBlock = finalBlocks<hash::hash_sha1>(64).at(0);
    EXPECT_EQ(toHex(Bytes(shaBlock.begin() + 56, shaBlock.end())), "0000000000000200");
}

TEST(Padding, BitCountBeyondTwoToTheSixtyFour)
{
    // The total counts bytes and is multiplied by 8 for the field: 2^61 * 8 = 2^64 and 3 * 8 = 24
    // = 0x18.
    const std::uint64_t total = (std::uint64_t(1) << 61) + 3;  // 2^64 + 24 bits
    // The 8-byte fields keep the count modulo 2^64.
    const Bytes md5Block = finalBlocks<hash::hash_md5>(0, total).at(0);
    EXPECT_EQ(toHex(Bytes(md5Block.begin() + 56, md5Block.end())), "1800000000000000");
    const Bytes sha256Block = finalBlocks<hash::hash_sha256>(0, total).at(0);
    EXPECT_EQ(toHex(Bytes(sha256Block.begin() + 56, sha256Block.end())), "0000000000000018");
    // The 16-byte field of SHA-384/512 holds it in full: bit 64 in byte 119.
    for (const Bytes& block : {finalBlocks<hash::hash_sha512>(0, total).at(0),
                               finalBlocks<hash::hash_sha384>(0, total).at(0)}) {
        EXPECT_EQ(toHex(Bytes(block.begin() + 112, block.end())), "00000000000000010000000000000018");
    }
}

TEST(Padding, Sha3FinishBlocksOfWholeAndAlmostWholeInputs)
{
    // 136 bytes fill a SHA3-256 block: the finish block is 0x06, zeros, 0x80.
    const Bytes whole = finalBlocks<hash::hash_sha3<256>>(136, 0, false).at(0);
    Bytes expected(136, 0);
    expected[0] = 0x06;
    expected[135] = 0x80;
    EXPECT_EQ(whole, expected);
    // SHA3-512 blocks have 72 bytes, so 71 leave one byte for both marks, as in the pad test
    // above.
    const std::vector<Bytes> almost = finalBlocks<hash::hash_sha3<512>>(71, 0, false);
    ASSERT_EQ(almost.size(), 1u);
    EXPECT_EQ(almost[0][71], 0x86);
}

TEST(Padding, GostProcessesAShortLastBlockOnlyWhenBytesAreLeft)
{
    struct Case {
        std::size_t length;
        std::size_t messageBlocksInFinalize;
    };
    // Update has already processed each whole 32-byte block. So 31 and 33 bytes leave a short
    // block of 31 and 1 bytes for the end, while 32 and 0 leave nothing.
    for (const Case& c : {Case{31, 1}, Case{32, 0}, Case{33, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.length);
        // L and the sum go through compress, not process_block.
        EXPECT_EQ(finalBlocks<hash::hash_gost>(c.length, 0, false).size(), c.messageBlocksInFinalize);
    }
}

}  // namespace
}  // namespace digest_test
