// NEW_HASH against a store of its own: the type table, how bytes are
// collected from buffers and areas, and the failure and keep-first paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "buffer/MemoryBuffer.h"
#include "commands/CmdNewHash.h"
#include "io/HexDigits.h"
#include "script/VariableStore.h"

namespace {

using namespace Parser::WrapperLib;
using Buffer::DataElement;
using Buffer::MemoryArea;
using Buffer::MemoryBuffer;
using QuarnelTest::CoutCapture;

// Digests are compared as text, so they must use the upper-case digits that toHexString produces.
const char* const md5OfAbc = "900150983CD24FB0D6963F7D28E17F72";
const char* const md5OfNothing = "D41D8CD98F00B204E9800998ECF8427E";
const char* const sha256OfNothing = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";

// A buffer at `start` holding the text as valid bytes.
MemoryBuffer bufferOf(std::uint64_t start, const std::string& text)
{
    MemoryBuffer buffer(start, text.size());
    std::vector<DataElement> pattern;
    for (char c : text) {
        // Plain char may be signed; the cast maps it to the byte value 0 to 255 before the element
        // is built.
        pattern.emplace_back(static_cast<std::uint8_t>(c), 0, 1);
    }
    if (!pattern.empty()) {
        buffer.fillMemory(pattern, start);
    }
    return buffer;
}

using QuarnelTest::Outcome;
using QuarnelTest::runCommand;

// Leaving out the areas gives an empty list, which makes the command read its source buffers
// whole.
CmdNewHash command(const std::string& name, std::uint32_t type, const std::vector<std::string>& sources,
                   const std::vector<MemoryArea>& areas = {})
{
    CmdNewHash c;
    c.hashName = name;
    c.hashType = type;
    c.sourceBufferNames.assign(sources.begin(), sources.end());
    c.areas.assign(areas.begin(), areas.end());
    return c;
}

// An absent entry gets a text that no hex string can equal. This keeps it apart from an entry with
// zero bytes, which comes back as an empty string.
std::string stored(const Parser::VariableStore& store, const std::string& name)
{
    const auto found = store.hashVariables.find(name);
    return found == store.hashVariables.end() ? "(absent)" : Io::toHexString(found->second);
}

TEST(CmdNewHash, EveryTypeSelectsItsDigestOfTheBufferBytes)
{
    struct Case {
        std::uint32_t type;
        const char* digest;  // of "abc"; empty for the types without a digest
    };
    // An empty digest in a row still demands a stored entry: the type succeeds silently and leaves
    // zero bytes under the name.
    const Case cases[] = {
        {HashType_None, ""},
        {Hash_Gost_256, "B285056DBF18D7392D7677369524DD14747459ED8143997E163B2986F92FD42C"},
        {Hash_Md2, "DA853B0D3F88D99B30283A69E6DED6BB"},
        {Hash_Md4, "A448017AAF21D8525FC10AE87AA6729D"},
        {Hash_Md5, md5OfAbc},
        {Hash_Md6, ""},
        {Hash_Ripemd_128, "C14A12199C66E4BA84636B0F69144C77"},
        {Hash_Ripemd_160, "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
        {Hash_Ripemd_256, "AFBD6E228B9D8CBBCEF5CA2D03E6DBA10AC0BC7DCBE4680E1E42D2E975459B65"},
        {Hash_Ripemd_320, "DE4C01B3054F8930A79D09AE738E92301E5A17085BEFFDC1B8D116713E74F82FA942D64CDBC4682D"},
        {Hash_Sha1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {Hash_Sha2_224, "23097D223405D8228642A477BDA255B32AADBCE4BDA0B3F7E36C9DA7"},
        {Hash_Sha2_256, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {Hash_Sha2_384,
         "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7"},
        {Hash_Sha2_512,
         "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD"
         "454D4423643CE80E2A9AC94FA54CA49F"},
        {Hash_Sha3_224, "E642824C3F8CF24AD09234EE7D3C766FC9A3A5168D0C94AD73B46FDF"},
        {Hash_Sha3_256, "3A985DA74FE225B2045C172D6BD390BD855F086E3E9D525B46BFE24511431532"},
        {Hash_Sha3_384,
         "EC01498288516FC926459F58E2C6AD8DF9B473CB0FC08C2596DA7CF0E49BE4B298D88CEA927AC7F539F1EDF228376D25"},
        {Hash_Sha3_512,
         "B751850B1A57168A5693CD924B6B096E08F621827444F70D884F5D0240D2712E10E116E9192AF3C91A7EC57647E39340"
         "57340B4CF408D5A56592F8274EEC53F0"},
        {Hash_Shake, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case needs a fresh store, because all of them write to "h" and an existing name
        // would keep the digest of the first case.
        Parser::VariableStore store;
        store.bufferVariables.emplace("src", bufferOf(0x8000, "abc"));
        CmdNewHash cmd = command("h", c.type, {"src"});
        const Outcome outcome = runCommand(cmd, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        EXPECT_EQ(stored(store, "h"), c.digest);
    }
}

TEST(CmdNewHash, AnInvalidElementContributesItsFillerByte)
{
    Parser::VariableStore store;
    MemoryBuffer buffer(0x20, 3);
    // The middle element carries 'x' as data and 'b' as filler with the valid flag at 0. Reading
    // fillers for invalid elements gives "abc"; reading the data byte would give "axc" and another
    // digest.
    buffer.fillMemory({DataElement('a', 0, 1), DataElement('x', 'b', 0), DataElement('c', 0, 1)}, 0x20);
    // Give the invalid element a data byte too: only its filler may count.
    store.bufferVariables.emplace("src", buffer);
    CmdNewHash cmd = command("h", Hash_Md5, {"src"});
    EXPECT_TRUE(runCommand(cmd, store).success);
    EXPECT_EQ(stored(store, "h"), md5OfAbc);
}

TEST(CmdNewHash, BytesAreConcatenatedOverBuffersAndAreasInOrder)
{
    // In "one" the letters x, a, b, c, y lie at 0x100 to 0x104. Areas {0x101, 2} and {0x103, 1}
    // therefore give "ab" and "c". Area {0x104, 2} would need 0x105 and is dropped whole; clipping
    // it would add the y and hash "abcy". Likewise {0xFF, 2} must not contribute the x.
    struct Case {
        const char* what;
        std::vector<std::string> sources;
        // Areas are tried on each buffer in turn: {0x100, 2} fits "two" and misses "three", while
        // {0x102, 1} does the reverse, so together they still give "abc". For the area at
        // 0xFFFFFFFFFFFFFFFF, start plus length wraps to 1 and must not pass as inside.
        std::vector<MemoryArea> areas;
        const char* digest;
    };
    // one = "xabcy" at 0x100, two = "ab" at 0x100, three = "c" at 0x102
    const Case cases[] = {
        {"two buffers whole", {"two", "three"}, {}, md5OfAbc},
        {"two areas of one buffer", {"one"}, {{0x101, 2}, {0x103, 1}}, md5OfAbc},
        {"areas applied to every buffer, outside ones skipped", {"two", "three"}, {{0x100, 2}, {0x102, 1}},
         md5OfAbc},
        {"an area running past the end is skipped whole", {"one"}, {{0x101, 3}, {0x104, 2}}, md5OfAbc},
        {"an area starting before the buffer is skipped", {"one"}, {{0xFF, 2}, {0x101, 3}}, md5OfAbc},
        {"every area outside", {"one"}, {{0x0, 1}, {0x200, 1}}, md5OfNothing},
        {"no source buffer", {}, {}, md5OfNothing},
        {"an empty buffer", {"empty"}, {}, md5OfNothing},
        {"an area at the far end of the address space", {"one"}, {{0xFFFFFFFFFFFFFFFFull, 2}, {0x101, 3}}, md5OfAbc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building the store anew keeps one case's digest from standing in for the next under the
        // same name.
        Parser::VariableStore store;
        store.bufferVariables.emplace("one", bufferOf(0x100, "xabcy"));
        store.bufferVariables.emplace("two", bufferOf(0x100, "ab"));
        store.bufferVariables.emplace("three", bufferOf(0x102, "c"));
        store.bufferVariables.emplace("empty", MemoryBuffer(0x100, 0));
        CmdNewHash cmd = command("h", Hash_Md5, c.sources, c.areas);
        const Outcome outcome = runCommand(cmd, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        EXPECT_EQ(stored(store, "h"), c.digest);
    }
}

TEST(CmdNewHash, NoCollectedBytesGiveTheDigestOfEmptyInputAtFullLength)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("src", bufferOf(0x100, "abc"));
    // The area covers 0x0 to 0x3, while the buffer begins at 0x100, so nothing is collected. The
    // result is still a full 32-byte digest, unlike the zero bytes stored for a type without one.
    CmdNewHash cmd = command("h", Hash_Sha2_256, {"src"}, {{0x0, 4}});
    EXPECT_TRUE(runCommand(cmd, store).success);
    EXPECT_EQ(stored(store, "h"), sha256OfNothing);
}

TEST(CmdNewHash, MissingBufferFailsWithTheErrorPairOnlyWhenMessagesAreOn)
{
    for (bool messages : {true, false}) {
        SCOPED_TRACE(messages);
        Parser::VariableStore store;
        store.bufferVariables.emplace("src", bufferOf(0x100, "abc"));
        // The first name exists and the second does not, so the command fails after a valid source
        // and must still leave the hash variables empty.
        CmdNewHash cmd = command("h", Hash_Md5, {"src", "lost"});
        const Outcome outcome = runCommand(cmd, store, messages);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.output, messages ? "Error: Buffer Variable lost not found !\nOperation aborted.\n" : "");
        EXPECT_TRUE(store.hashVariables.empty());
    }
}

TEST(CmdNewHash, AnExistingNameKeepsItsFirstDigest)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("src", bufferOf(0x100, "abc"));
    CmdNewHash first = command("h", Hash_Md5, {"src"});
    // A different type makes the two digests differ in value and length, so the final check shows
    // which run's result is stored.
    CmdNewHash second = command("h", Hash_Sha1, {"src"});
    EXPECT_TRUE(runCommand(first, store).success);
    const Outcome outcome = runCommand(second, store);
    // Keeping the old value counts as success and prints nothing, so a caller cannot tell from the
    // outcome that the second digest was dropped.
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(stored(store, "h"), md5OfAbc);
}

TEST(CmdNewHash, ExecuteLeavesTheCommandAndTheSourcesUnchanged)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("src", bufferOf(0x100, "abc"));
    // The area spans exactly the three bytes of the buffer, so the digest equals that of the whole
    // buffer.
    CmdNewHash cmd = command("h", Hash_Md5, {"src"}, {{0x100, 3}});
    EXPECT_TRUE(runCommand(cmd, store).success);
    EXPECT_EQ(cmd.getCommandKind(), NewHash);
    EXPECT_EQ(cmd.hashType, Hash_Md5);
    // ASSERT stops the test at this point if the command altered its area list, since the second
    // run below relies on it.
    ASSERT_EQ(cmd.areas.size(), 1u);
    EXPECT_EQ(store.bufferVariables.at("src").getDataLength(), 3u);
    // Run again under another name: same bytes, same digest.
    cmd.hashName = "again";
    // The new name is what makes this run meaningful: under "h" the first digest would stay in
    // place and hide a wrong second result.
    EXPECT_TRUE(runCommand(cmd, store).success);
    EXPECT_EQ(stored(store, "again"), md5OfAbc);
}

}  // namespace
