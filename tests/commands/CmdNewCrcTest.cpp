// NEW_CRC against a store of its own: collection order, areas, the type
// table, the byte folds and the failure path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "commands/CmdNewCrc.h"
#include "crc/crcCrc32.h"
#include "script/VariableStore.h"

namespace {

using namespace Parser::WrapperLib;
using Bytes = std::vector<unsigned char>;

// A buffer holding the bytes as valid elements from the start address.
Buffer::MemoryBuffer bufferOf(std::uint64_t start, const Bytes& bytes)
{
    // The length equals the number of bytes, so the last one sits at start + size - 1: nine bytes
    // from 0x1000 end at 0x1008. An empty input skips the fill and gives a buffer of length 0.
    Buffer::MemoryBuffer buffer(start, bytes.size());
    std::vector<Buffer::DataElement> pattern;
    // The element takes a data byte, a filler byte and a valid flag; with the flag at 1 the data
    // byte counts and the filler 0 does not.
    for (unsigned char byte : bytes) pattern.emplace_back(byte, 0, 1);
    if (!pattern.empty()) buffer.fillMemory(pattern, start);
    return buffer;
}

// This is the ASCII text "123456789", the customary check input for CRCs. Its byte sum is 9 * 0x35
// = 0x1DD, which the plain sum types build on.
const Bytes digits = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39};

struct Outcome {
    bool success;
    std::string output;
};

// GoogleTest builds a new fixture object for each test, so a test starts with these four buffers
// and no stored CRC. The buffers low and high overlap at addresses 4 to 7, which lets one area hit
// both.
class NewCrc : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.bufferVariables.emplace("digits", bufferOf(0x1000, digits));
        store.bufferVariables.emplace("low", bufferOf(0x0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
        store.bufferVariables.emplace("high", bufferOf(0x4, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
        store.bufferVariables.emplace("empty", Buffer::MemoryBuffer(0x2000, 0));
    }

    // Overwrites the command's own message flag, then captures stdout around execute alone.
    // Reading the captured text also ends the capture, which must happen before the next run
    // because GoogleTest permits one stdout capture at a time.
    Outcome run(CmdNewCrc& command, bool showMessages = true)
    {
        command.setShowMessages(showMessages);
        testing::internal::CaptureStdout();
        const bool success = command.execute(store);
        return {success, testing::internal::GetCapturedStdout()};
    }

    // Runs a NEW_CRC named "value" and returns what it stored.
    Bytes computed(std::uint32_t type, std::vector<std::string> sources, std::vector<Buffer::MemoryArea> areas = {})
    {
        CmdNewCrc command;
        command.crcName = "value";
        command.crcType = type;
        command.sourceBufferNames.assign(sources.begin(), sources.end());
        command.areas.assign(areas.begin(), areas.end());
        const Outcome outcome = run(command);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        const auto found = store.crcVariables.find("value");
        // The ASSERT macros cannot be used in a function that returns a value, so a missing entry
        // is recorded as a failure and an empty vector goes back to the caller.
        if (found == store.crcVariables.end()) {
            ADD_FAILURE() << "nothing stored";
            return {};
        }
        // Copy first, as the erase invalidates the iterator. The erase itself matters because an
        // existing name keeps its value: without it, a second call in the same test would get the
        // first call's result back.
        const Bytes value = found->second;
        store.crcVariables.erase(found);
        return value;
    }

    Parser::VariableStore store;
};

// The length of expected counts as well as its content: vectors of different sizes compare
// unequal, so a row also fixes the width of the result.
struct TypeCase {
    std::uint32_t type;
    Bytes expected;
};

// GoogleTest finds this overload through argument-dependent lookup and uses it to describe the
// parameter when a case fails.
void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << "crcType " << c.type;
}

class NewCrcTypes : public NewCrc, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(NewCrcTypes, StoreTheValueOfTheirTypeOverTheDigits)
{
    EXPECT_EQ(computed(GetParam().type, {"digits"}), GetParam().expected);
}

// Results wider than a byte are listed least significant byte first, so the sum 0x1DD reads 0xDD,
// 0x01. The 8-bit sum keeps 0xDD; its ones' complement is 0x22 and its two's complement 0x23. In
// the little-endian fold the first position collects bytes 1, 5 and 9: 0x31 + 0x35 + 0x39 = 0x9F.
// Such constants must stay within 0xFF, or the braces reject them as narrowing.
INSTANTIATE_TEST_SUITE_P(AllTypes, NewCrcTypes, ::testing::Values(
    TypeCase{Crc8_Standard, {0xDD}},
    TypeCase{Crc8_OnesComplement, {0x22}},
    TypeCase{Crc8_TwosComplement, {0x23}},
    TypeCase{Crc8_Eeprom, {0x20}},
    TypeCase{Crc16_Standard, {0xDD, 0x01}},
    TypeCase{Crc16_OnesComplement_BE, {0xFF, 0xFF}},  // nine bytes: odd
    TypeCase{Crc16_TwosComplement_BE, {0x00, 0x00}},
    TypeCase{Crc16_Legacy_Rok317_Pym3, {0x37, 0x4B}},
    TypeCase{Crc16_Ccitt, {0xB1, 0x29}},
    TypeCase{Crc32_Standard, {0xDD, 0x01, 0x00, 0x00}},
    TypeCase{Crc32_Tolm, {0x7F, 0x89, 0xA1, 0x89}},
    TypeCase{Crc32_Vector_AUTOSAR, {0x26, 0x39, 0xF4, 0xCB}},
    TypeCase{Crc32_ZEB_AUTOSAR_P4, {0x6A, 0xD0, 0x97, 0x16}},
    TypeCase{Crc32_Ethernet_Mpeg2, {0xE7, 0xE6, 0x76, 0x03}},
    // The fold wraps the nine bytes onto four positions.
    TypeCase{InterpretAsLittleEndian, {0x31 + 0x35 + 0x39, 0x32 + 0x36, 0x33 + 0x37, 0x34 + 0x38}},
    TypeCase{InterpretAsBigEndian, {0x39 + 0x35 + 0x31, 0x38 + 0x34, 0x37 + 0x33, 0x36 + 0x32}},
    TypeCase{Crc16_ibm_sdlc, {0x6E, 0x90}},
    // No -setType and unknown types: Crc32_Tolm.
    TypeCase{CrcType_None, {0x7F, 0x89, 0xA1, 0x89}},
    TypeCase{18, {0x7F, 0x89, 0xA1, 0x89}},
    TypeCase{0xFFFFFFFF, {0x7F, 0x89, 0xA1, 0x89}}));

struct FoldCase {
    Bytes bytes;
    std::uint32_t mode;
    Bytes expected;
};

void PrintTo(const FoldCase& c, std::ostream* os)
{
    *os << c.bytes.size() << " bytes, mode " << c.mode;
}

// Needs no store, since interpretBytes is called directly.
class InterpretBytes : public ::testing::TestWithParam<FoldCase> {};

TEST_P(InterpretBytes, FoldsIntoFourBytesLeastSignificantFirst)
{
    EXPECT_EQ(interpretBytes(GetParam().bytes, GetParam().mode), GetParam().expected);
}

// Mode 1 puts byte i at position i modulo 4; mode 2 does the same counting back from the last
// byte. For 01 02 03 04 05 in mode 2, 05 takes position 0, then 04, 03 and 02 follow, and 01 wraps
// onto 05, giving 06 04 03 02. The total is kept to 32 bits: 0xFFFFFFFF + 0xFF leaves 0x000000FE.
INSTANTIATE_TEST_SUITE_P(Folds, InterpretBytes, ::testing::Values(
    FoldCase{{0x12, 0x34}, 1, {0x12, 0x34, 0x00, 0x00}},
    FoldCase{{0x12, 0x34}, 2, {0x34, 0x12, 0x00, 0x00}},
    FoldCase{{}, 1, {0x00, 0x00, 0x00, 0x00}},
    FoldCase{{}, 2, {0x00, 0x00, 0x00, 0x00}},
    FoldCase{{0xAB}, 2, {0xAB, 0x00, 0x00, 0x00}},
    FoldCase{{0x01, 0x02, 0x03, 0x04}, 1, {0x01, 0x02, 0x03, 0x04}},
    FoldCase{{0x01, 0x02, 0x03, 0x04}, 2, {0x04, 0x03, 0x02, 0x01}},
    // A fifth byte is added onto the first position (0x04030206).
    FoldCase{{0x01, 0x02, 0x03, 0x04, 0x05}, 1, {0x06, 0x02, 0x03, 0x04}},
    FoldCase{{0x01, 0x02, 0x03, 0x04, 0x05}, 2, {0x06, 0x04, 0x03, 0x02}},
    // Carries run upwards and drop off the top.
    FoldCase{{0xFF, 0x00, 0x00, 0x00, 0x01}, 1, {0x00, 0x01, 0x00, 0x00}},
    FoldCase{{0xFF, 0xFF, 0xFF, 0xFF, 0x01}, 1, {0x00, 0x00, 0x00, 0x00}},
    FoldCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, {0xFE, 0x00, 0x00, 0x00}},
    // Any mode but little-endian reads big-endian.
    FoldCase{{0x12, 0x34}, 0, {0x34, 0x12, 0x00, 0x00}},
    FoldCase{{0x12, 0x34}, 7, {0x34, 0x12, 0x00, 0x00}}));

TEST_F(NewCrc, ConcatenatesEachSourceAreaByArea)
{
    // low holds 0x01..0x08 at 0..7, high holds 0x10..0x60 at 4..9; the areas
    // [4,2] and [6,2] lie in both.
    const Bytes expected = {0x05, 0x06, 0x07, 0x08, 0x10, 0x20, 0x30, 0x40};
    // A CRC depends on byte order, so the reference exposes a wrong nesting of the loops: taking
    // each area across both buffers would give 05 06 10 20 07 08 30 40 instead.
    const Bytes reference =
        Util::Crc::GenericCrc::calculateCrcBytes<Util::Crc::GenericCrc::crcCrc32_Vector_AUTOSAR>(expected);
    EXPECT_EQ(computed(Crc32_Vector_AUTOSAR, {"low", "high"}, {{4, 2}, {6, 2}}), reference);
    // The fold shows the order byte for byte within its four positions.
    EXPECT_EQ(computed(InterpretAsLittleEndian, {"low", "high"}, {{4, 2}, {6, 2}}),
              (Bytes{0x05 + 0x10, 0x06 + 0x20, 0x07 + 0x30, 0x08 + 0x40}));
    // Swapping the names swaps the halves, so the order of the source list decides, not the
    // address. Four bytes fill the positions without wrapping.
    EXPECT_EQ(computed(InterpretAsLittleEndian, {"high", "low"}, {{4, 2}}), (Bytes{0x10, 0x20, 0x05, 0x06}));
}

TEST_F(NewCrc, WholeBuffersWithoutAreas)
{
    // 0x24 from low plus 0x150 from high: 0x174.
    EXPECT_EQ(computed(Crc8_Standard, {"low", "high"}), (Bytes{0x74}));
    // The same sum in four bytes keeps the 0x100 that the 8-bit result drops. Addresses 4 to 7
    // count once for each buffer.
    EXPECT_EQ(computed(Crc32_Standard, {"low", "high"}), (Bytes{0x74, 0x01, 0x00, 0x00}));
}

TEST_F(NewCrc, SameSourceTwiceCountsTwice)
{
    // Twice 0x1DD is 0x3BA.
    EXPECT_EQ(computed(Crc16_Standard, {"digits", "digits"}), (Bytes{0xBA, 0x03}));
    // Eighteen bytes are even, so the word sum now sees words.
    EXPECT_NE(computed(Crc16_OnesComplement_BE, {"digits", "digits"}), (Bytes{0xFF, 0xFF}));
}

TEST_F(NewCrc, AreasNotWhollyInsideContributeNothing)
{
    // digits covers 0x1000..0x1008.
    EXPECT_EQ(computed(Crc32_Ethernet_Mpeg2, {"digits"}, {{0x1005, 5}}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // The area starts one byte before the buffer, and its second byte, at 0x1000, is not taken
    // either. With no input this CRC's initial value and final XOR cancel out to zero.
    EXPECT_EQ(computed(Crc32_Vector_AUTOSAR, {"digits"}, {{0x0FFF, 2}}), (Bytes{0x00, 0x00, 0x00, 0x00}));
    // Start plus length wraps round to 0xFFF here, and to 1 in the next case, so a bounds check
    // that merely compared that sum with the buffer's end would accept the area.
    EXPECT_EQ(computed(Crc32_Vector_AUTOSAR, {"digits"}, {{0x1000, 0xFFFFFFFFFFFFFFFFull}}), Bytes(4, 0x00));
    EXPECT_EQ(computed(Crc32_Vector_AUTOSAR, {"digits"}, {{0xFFFFFFFFFFFFFFFFull, 2}}), Bytes(4, 0x00));
    // Only the whole-inside areas count, in their order.
    EXPECT_EQ(computed(InterpretAsLittleEndian, {"digits"}, {{0x0FFF, 2}, {0x1008, 1}, {0x1008, 2}, {0x1000, 1}}),
              (Bytes{0x39, 0x31, 0x00, 0x00}));
    // A whole-buffer area and one of length 0 at its end.
    EXPECT_EQ(computed(Crc32_Vector_AUTOSAR, {"digits"}, {{0x1000, 9}, {0x1009, 0}}),
              (Bytes{0x26, 0x39, 0xF4, 0xCB}));
}

TEST_F(NewCrc, NoBytesAtAllIsNoFailure)
{
    EXPECT_EQ(computed(Crc32_Ethernet_Mpeg2, {}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // The sum of nothing is 0, and its ones' complement in eight bits is 0xFF.
    EXPECT_EQ(computed(Crc8_OnesComplement, {"empty"}), (Bytes{0xFF}));
    EXPECT_EQ(computed(Crc16_Ccitt, {"empty"}, {{0x2000, 0}}), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(computed(InterpretAsBigEndian, {"empty"}), Bytes(4, 0x00));
}

TEST_F(NewCrc, InvalidElementsGiveTheirFillerAndByteOrderPlaysNoPart)
{
    Buffer::MemoryBuffer mixed(0x100, 4);
    // The two-element pattern repeats over the four positions. The first element is invalid, so
    // 0x11 is read in place of 0xAA.
    mixed.fillMemory({Buffer::DataElement(0xAA, 0x11, 0), Buffer::DataElement(0xBB, 0x22, 1)}, 0x100, 4);
    mixed.setByteOrder(Buffer::LittleEndian);
    store.bufferVariables.emplace("mixed", mixed);
    EXPECT_EQ(computed(InterpretAsLittleEndian, {"mixed"}), (Bytes{0x11, 0xBB, 0x11, 0xBB}));
    store.bufferVariables.at("mixed").setByteOrder(Buffer::BigEndian);
    EXPECT_EQ(computed(InterpretAsLittleEndian, {"mixed"}), (Bytes{0x11, 0xBB, 0x11, 0xBB}));
}

TEST_F(NewCrc, ExistingNameKeepsItsFirstValue)
{
    // Two bytes are stored beforehand, while the requested type yields four, so an overwrite could
    // not go unnoticed.
    store.crcVariables["value"] = {0x01, 0x02};
    CmdNewCrc command;
    command.crcName = "value";
    command.crcType = Crc32_Vector_AUTOSAR;
    command.sourceBufferNames = {"digits"};
    const Outcome outcome = run(command);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(store.crcVariables.at("value"), (Bytes{0x01, 0x02}));
}

TEST_F(NewCrc, MissingSourceStoresNothing)
{
    for (const bool showMessages : {true, false}) {
        CmdNewCrc command;
        command.crcName = "value";
        // The missing name stands between two that exist: bytes already gathered from digits must
        // not lead to a stored value.
        command.sourceBufferNames = {"digits", "nowhere", "low"};
        const Outcome outcome = run(command, showMessages);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.output,
                  showMessages ? "Error: Buffer Variable nowhere not found !\nOperation aborted.\n" : "");
        EXPECT_TRUE(store.crcVariables.empty());
    }
}

TEST_F(NewCrc, NamesAreExactAndCaseSensitive)
{
    CmdNewCrc command;
    command.crcName = "value";
    command.sourceBufferNames = {"Digits"};
    // The same command object runs twice, with just the source list replaced in between.
    EXPECT_EQ(run(command).output, "Error: Buffer Variable Digits not found !\nOperation aborted.\n");
    command.sourceBufferNames = {"digits "};
    EXPECT_FALSE(run(command).success);
}

TEST_F(NewCrc, IsCommandKindThreeAndKeepsItsFields)
{
    CmdNewCrc command;
    EXPECT_EQ(command.getCommandKind(), 3);
    EXPECT_EQ(command.crcType, 0u);
    EXPECT_FALSE(command.getShowMessages());
    command.setShowMessages(true);
    EXPECT_TRUE(command.getShowMessages());
    command.crcName = "value";
    command.sourceBufferNames = {"low"};
    command.areas = {{1, 2}};
    run(command);
    EXPECT_EQ(command.sourceBufferNames.size(), 1u);
    EXPECT_EQ(command.areas.size(), 1u);
    // The type was left at 0, which selects Crc32_Tolm, and the area {1, 2} picks 0x02 and 0x03
    // out of low. The result of run is not checked above, but at() throws if nothing was stored.
    EXPECT_EQ(store.crcVariables.at("value"),
              Util::Crc::GenericCrc::calculateCrcBytes<Util::Crc::GenericCrc::crcCrc32_Tolm>({0x02, 0x03}));
}

}  // namespace
