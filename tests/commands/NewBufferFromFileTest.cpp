/*
 * Runs CmdNewBuffer on real files, with the source kind set to FromFile, and compares the return
 * value, the printed text and the stored buffer with expectations. A test writes a scratch file,
 * builds a command with fromFile, changes the options under study and hands it to run, which
 * executes it against a VariableStore and captures its output. Tests with fixed tables cover
 * ranges, areas, limits and unreadable files. The last test draws random commands and compares
 * their results with mergedWindowImages, a slower model that asks the reader for one window at a
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "commands/CmdNewBuffer.h"
#include "io/import/GenericInFile.h"
#include "script/VariableStore.h"
#include "support/ReaderTestSupport.h"

namespace {

using Parser::WrapperLib::CmdNewBuffer;
using ReaderTest::captured;
using ReaderTest::ScratchFile;
using ReaderTest::validBytes;
using Bytes = std::map<std::uint64_t, unsigned>;

// Sixteen bytes 00, 11, ... FF at 0x100.
const std::string sixteenAt0x100 = ":1001000000112233445566778899AABBCCDDEEFFF7\n:00000001FF\n";

// Maps count addresses from address on to the bytes the scratch file holds from index first on.
// Subtracting first keeps the two apart: sixteenBytesFrom(0x108, 8, 8) starts with 0x88 at 0x108
// and ends with 0xFF at 0x10F, while sixteenBytesFrom(0x2000) is the whole data moved to 0x2000.
Bytes sixteenBytesFrom(std::uint64_t address, unsigned first = 0, unsigned count = 16)
{
    Bytes bytes;
    for (unsigned i = first; i < first + count; ++i) bytes[address + i - first] = i * 0x11;
    return bytes;
}

// Leaves range, areas, start address and byte order at the command's defaults, so a test states
// just the options it is about. Messages are on, because most tests also compare the printed text.
CmdNewBuffer fromFile(const std::string& fileName, bool raw = false)
{
    CmdNewBuffer command;
    command.bufferName = "b";
    command.fileName = fileName;
    command.isRawBinaryFile = raw;
    command.sourceKind = Parser::WrapperLib::FromFile;
    command.setShowMessages(true);
    return command;
}

struct Outcome {
    bool result;
    std::string output;
};

// The lambda stores the return value while captured collects the text, so one execution yields
// both. The store is passed by reference and belongs to the test, which looks into it afterwards
// or runs a second command against it.
Outcome run(CmdNewBuffer& command, Parser::VariableStore& store)
{
    Outcome outcome{false, ""};
    outcome.output = captured([&] { outcome.result = command.execute(store); });
    return outcome;
}

// With neither range nor areas set, start and length come from the data in the file, here 0x100
// and 16.
TEST(NewBufferFromFile, ReadsADetectedFileWhole)
{
    ScratchFile file(sixteenAt0x100);
    Parser::VariableStore store;
    CmdNewBuffer command = fromFile(file.path);
    const Outcome outcome = run(command, store);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.output, "");
    const Buffer::MemoryBuffer& buffer = store.bufferVariables.at("b");
    EXPECT_EQ(buffer.getStartAddress(), 0x100u);
    EXPECT_EQ(buffer.getDataLength(), 16u);
    EXPECT_EQ(buffer.getByteOrder(), 0u);
    EXPECT_EQ(validBytes(buffer), sixteenBytesFrom(0x100));
}

TEST(NewBufferFromFile, OptionsShapeTheResult)
{
    struct Case {
        const char* name;
        // A range of {0, 0} stands for no fixed range. The buffer then spans the areas: {0x104, 4}
        // and {0x10C, 2} run from 0x104 up to 0x10E, which gives a length of 0xA.
        Buffer::MemoryArea range;
        std::deque<Buffer::MemoryArea> areas;
        std::uint64_t expectedStart;
        std::uint64_t expectedLength;
        Bytes expectedBytes;
        std::string output;
    };
    // The refused area {0x50, 2} appears in decimal as 80 to 82. Both upper bounds in the
    // bracketed ranges are exclusive, so 272 is 0x110, one past the last data address 271.
    const std::string refusalOf0x50 =
        "IntelHexInFile(getMemory-Operation). The requested extraction range from int address [80 to 82] was out of "
        "range. Empty buffer was returned.\n"
        "  Possible max range could be from int [256 to 272].\n"
        "Information about current IntelHexInFile Object\ndataLength: (int)16\nminAddress: (int)256\nmaxAddress: "
        "(int)271\n";
    // A refused area costs just its own bytes: the command still succeeds and goes on to the next
    // area. In the refusal case the buffer runs from 0x50 up to 0x105, a length of 0xB5, with 0x44
    // at 0x104 as its one valid byte. The last two cases sit on either side of a limit: a length
    // of 0xFFFFFFF0 is taken without a message, 0xFFFFFFFF is refused.
    const Case cases[] = {
        {"fixed range over part of the data", {0x108, 0x10}, {}, 0x108, 0x10, sixteenBytesFrom(0x108, 8, 8), ""},
        {"fixed range before the data", {0x10, 0x10}, {}, 0x10, 0x10, {}, ""},
        {"areas give their bounding range", {0, 0}, {{0x104, 4}, {0x10C, 2}}, 0x104, 0xA,
         [] { Bytes b = sixteenBytesFrom(0x104, 4, 4); b.insert({{0x10C, 0xCC}, {0x10D, 0xDD}}); return b; }(), ""},
        {"area below the data is refused", {0, 0}, {{0x50, 2}, {0x104, 1}}, 0x50, 0xB5, {{0x104, 0x44}}, refusalOf0x50},
        {"area of length 0 gives nothing", {0x100, 4}, {{0x100, 0}, {0x102, 1}}, 0x100, 4, {{0x102, 0x22}}, ""},
        // The area is judged as written but only its part inside the range is built.
        {"huge area inside a fixed range", {0x100, 0x10}, {{0x100, 0xFFFFFFF0}}, 0x100, 0x10, sixteenBytesFrom(0x100), ""},
        {"area the image refuses", {0x100, 0x10}, {{0x100, 0xFFFFFFFF}, {0x10F, 1}}, 0x100, 0x10, {{0x10F, 0xFF}},
         "MemoryBuffer(Constructor-Operation). The dataLength was bigger than MAX_ALLOWED_MEMORY_BUFFER_SIZE "
         "int(0xffffffff).\n  An empty Memorybuffer was created!\n"
         "MemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0xffffffff) are too many.\n  Nothing was filled!\n"},
    };
    ScratchFile file(sixteenAt0x100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a store of its own, since a buffer already stored as "b" would be kept
        // and the new options would have no effect.
        Parser::VariableStore store;
        CmdNewBuffer command = fromFile(file.path);
        command.bufferRange = c.range;
        command.areas = c.areas;
        const Outcome outcome = run(command, store);
        EXPECT_TRUE(outcome.result);
        EXPECT_EQ(outcome.output, c.output);
        const Buffer::MemoryBuffer& buffer = store.bufferVariables.at("b");
        EXPECT_EQ(buffer.getStartAddress(), c.expectedStart);
        EXPECT_EQ(buffer.getDataLength(), c.expectedLength);
        // Comparing whole maps also catches addresses wrongly marked as valid, such as 0x108 to
        // 0x10B between the two areas of the bounding range case.
        EXPECT_EQ(validBytes(buffer), c.expectedBytes);
    }
}

// The start address option moves the data instead of selecting from it: the byte read for 0x100
// ends up at 0x2000.
TEST(NewBufferFromFile, StartAddressByteOrderAndExistingName)
{
    ScratchFile file(sixteenAt0x100);
    Parser::VariableStore store;
    CmdNewBuffer command = fromFile(file.path);
    command.hasStartAddress = true;
    command.startAddress = 0x2000;
    command.byteOrder = 1;
    EXPECT_TRUE(run(command, store).result);
    EXPECT_EQ(store.bufferVariables.at("b").getStartAddress(), 0x2000u);
    EXPECT_EQ(store.bufferVariables.at("b").getByteOrder(), 1u);
    EXPECT_EQ(validBytes(store.bufferVariables.at("b")), sixteenBytesFrom(0x2000));

    // This command has no start address and would build a buffer at 0x100. Finding 0x2000
    // afterwards shows that the existing buffer stays untouched, and that a taken name counts as
    // success without a message.
    CmdNewBuffer again = fromFile(file.path);
    const Outcome second = run(again, store);
    EXPECT_TRUE(second.result);
    EXPECT_EQ(second.output, "");
    EXPECT_EQ(store.bufferVariables.at("b").getStartAddress(), 0x2000u);
}

TEST(NewBufferFromFile, RefusesADetectedSpanAboveTheLimit)
{
    // One byte at 0 and one at 0x0FFFFFFF: 0x10000000 addresses.
    ScratchFile file(":0100000055AA\n:020000040FFFEC\n:01FFFF00778A\n:00000001FF\n");
    Parser::VariableStore store;
    CmdNewBuffer command = fromFile(file.path);
    Outcome outcome = run(command, store);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.output,
              "Error: Buffer Length 0x10000000 is too big 0xFFF FFFF is the maximum!\n"
              "Use Param -useBufferRange= to create a fixed length Buffer of the size.\n");
    EXPECT_TRUE(store.bufferVariables.empty());

    // The message does not change how later numbers print.
    std::ostringstream probe;
    probe << 255;
    EXPECT_EQ(probe.str(), "255");

    // Switching messages off silences the refusal but does not lift it, so the return value is
    // then the one sign of failure.
    command.setShowMessages(false);
    outcome = run(command, store);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.output, "");

    // The limit applies to the buffer, not to the file. A fixed range of 0x100 addresses loads
    // from the same wide file and leaves out the byte at 0x0FFFFFFF.
    CmdNewBuffer fixed = fromFile(file.path);
    fixed.bufferRange = Buffer::MemoryArea(0, 0x100);
    outcome = run(fixed, store);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(validBytes(store.bufferVariables.at("b")), (Bytes{{0, 0x55}}));

    // A fixed range above the limit is refused too.
    Parser::VariableStore other;
    CmdNewBuffer wide = fromFile(file.path);
    // 0x10000000 is one more than the maximum of 0xFFFFFFF, the smallest length that is refused.
    wide.bufferRange = Buffer::MemoryArea(0, 0x10000000);
    EXPECT_FALSE(run(wide, other).result);
}

TEST(NewBufferFromFile, FixedRangeReadsOnlyItsPartOfAVeryWideFile)
{
    // S-record data at 0 and 0xFFFFFFFE to 0x100000000: no whole image of it
    // can exist, yet a fixed range gets its bytes. The reader's length is
    // clamped to 0xFFFFFFFF addresses, but every byte it holds is served.
    ScratchFile file("S104000011EA\nS308FFFFFFFE33112296\n");
    struct Case {
        Buffer::MemoryArea range;
        Bytes bytes;
    };
    // The file spans 0x100000001 addresses, so the clamped maximum is 0xFFFFFFFE and the bytes
    // 0x11 and 0x22 lie beyond it. The second range stops just before 0x100000000 and misses 0x22,
    // the third picks up both. The last one starts right after the final byte and gives a buffer
    // without valid data, which is still a success.
    const Case cases[] = {
        {{0, 0x10}, {{0, 0x11}}},
        {{0xFFFFFFF0, 0x10}, {{0xFFFFFFFE, 0x33}, {0xFFFFFFFF, 0x11}}},
        {{0xFFFFFFFF, 2}, {{0xFFFFFFFF, 0x11}, {0x100000000, 0x22}}},
        {{0x100000001, 0x10}, {}},
    };
    for (const Case& c : cases) {
        Parser::VariableStore store;
        CmdNewBuffer command = fromFile(file.path);
        command.bufferRange = c.range;
        const Outcome outcome = run(command, store);
        EXPECT_TRUE(outcome.result);
        // The notice comes from opening the file, so it is the same for each range, even for one
        // that holds no data.
        EXPECT_EQ(outcome.output,
                  "MotorolaS_InFile(constructor-Operation). The information extracted from output file, contains too "
                  "much DataElements.\n  The max possible amount of Elements is : (int)4294967295\n"
                  "  The max Address is changed from: (int)4294967296 to: (int)4294967294\n");
        EXPECT_EQ(validBytes(store.bufferVariables.at("b")), c.bytes);
    }
}

// A missing folder, a directory and a named pipe must all end in the same error, with nothing
// stored. The pipe has no writer, so a plain blocking open for reading would wait forever and hang
// the test.
TEST(NewBufferFromFile, FilesThatCannotBeReadReportTheOpenError)
{
    ScratchFile file(sixteenAt0x100);
    const std::string fifo = file.path + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {std::string("no_such_folder/x.hex"), std::string("."), fifo}) {
        SCOPED_TRACE(name);
        Parser::VariableStore store;
        CmdNewBuffer command = fromFile(name);
        const Outcome outcome = run(command, store);
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.output, "Error: File " + name +
                                      " could not be opened !\nOperation aborted. Maybe stack overflow, buffer too big\n");
        EXPECT_TRUE(store.bufferVariables.empty());
    }
    // The checks in the loop are EXPECT, not ASSERT, so a failing name does not leave the test
    // early and the pipe is still removed.
    std::remove(fifo.c_str());
}

// With the raw flag the HEX text is not decoded. Each character becomes one element, and addresses
// count from 0 instead of the 0x100 written in the record.
TEST(NewBufferFromFile, BinaryReadsEveryByteFromZero)
{
    // A text file read as raw binary keeps its CR LF and Ctrl-Z bytes.
    ScratchFile file(sixteenAt0x100);
    Parser::VariableStore store;
    CmdNewBuffer command = fromFile(file.path, true);
    EXPECT_TRUE(run(command, store).result);
    const Buffer::MemoryBuffer& buffer = store.bufferVariables.at("b");
    EXPECT_EQ(buffer.getStartAddress(), 0u);
    // ASSERT guards the loop below, which indexes the elements by the size of the text.
    ASSERT_EQ(buffer.getDataLength(), sixteenAt0x100.size());
    for (std::size_t i = 0; i < sixteenAt0x100.size(); ++i) {
        EXPECT_EQ(buffer.dataElementsRef()[i].data, static_cast<unsigned char>(sixteenAt0x100[i]));
    }

    // Devices are read once, so the binary path accepts them.
    Parser::VariableStore devices;
    CmdNewBuffer device = fromFile("/dev/null", true);
    EXPECT_TRUE(run(device, devices).result);
    // An empty source is not an error in raw mode: the buffer is stored with length 0.
    EXPECT_EQ(devices.bufferVariables.at("b").getDataLength(), 0u);

    // Past the end of the file the addresses hold no data.
    Parser::VariableStore ranged;
    CmdNewBuffer window = fromFile(file.path, true);
    // The text has 44 + 12 = 56 characters, so the window covers 54 to 57. Offsets 54 and 55 hold
    // the last 'F' and the newline, the other two stay without data.
    window.bufferRange = Buffer::MemoryArea(sixteenAt0x100.size() - 2, 4);
    EXPECT_TRUE(run(window, ranged).result);
    EXPECT_EQ(validBytes(ranged.bufferVariables.at("b")),
              (Bytes{{sixteenAt0x100.size() - 2, 'F'}, {sixteenAt0x100.size() - 1, '\n'}}));
}

// One Intel HEX data record.
std::string hexRecord(unsigned address, const std::vector<unsigned>& bytes)
{
    // The body is length, two address bytes, record type 0 and the data. The address must fit into
    // 16 bits, as no extended address record is written. For hexRecord(0x120, {0xC0}) the bytes 01
    // 01 20 00 C0 add up to 0xE2, the checksum is 0x1E and the line reads :01012000C01E.
    std::vector<unsigned> body = {static_cast<unsigned>(bytes.size()), address >> 8, address & 0xFF, 0};
    body.insert(body.end(), bytes.begin(), bytes.end());
    unsigned sum = 0;
    std::ostringstream line;
    line << ':' << std::hex << std::uppercase;
    for (unsigned byte : body) {
        sum += byte;
        // Writing the two hex digits separately keeps the leading zero of bytes below 0x10.
        line << (byte >> 4) << (byte & 0xF);
    }
    // The outer mask matters when the low byte of the sum is 0: 0x100 would otherwise need three
    // digits.
    const unsigned checksum = (0x100 - (sum & 0xFF)) & 0xFF;
    line << (checksum >> 4) << (checksum & 0xF) << '\n';
    return line.str();
}

// The result as the merge of the reader's window images into a fresh buffer,
// window by window, and what the reader printed on the way.
std::pair<Buffer::MemoryBuffer, std::string> mergedWindowImages(const CmdNewBuffer& command)
{
    Buffer::MemoryBuffer expected;
    // The reader is created inside the capture because its constructor can print as well, and that
    // text belongs to the expected output.
    const std::string output = captured([&] {
        std::unique_ptr<Io::Import::GenericInFile> reader;
        if (command.isRawBinaryFile) {
            reader.reset(new Io::Import::GenericInFile(command.fileName.c_str(),
                                                       Io::Import::GenericInFile::ForceRawBinary()));
        } else {
            reader.reset(new Io::Import::GenericInFile(command.fileName.c_str()));
        }
        // The range is taken from the command alone, without asking the reader, so a command
        // without areas must bring a fixed range.
        const Buffer::MemoryArea range = command.requestedRange();
        expected = Buffer::MemoryBuffer(range.startAddress, range.dataLength);
        const auto mergeWindow = [&](std::uint64_t start, std::uint64_t length) {
            // Cuts the window to the range. An area at 0x104 of length 8 in a range from 0x108 of
            // length 0x10 leaves 0x108 up to 0x10C, four elements. The test from < to drops
            // windows outside the range, for which the unsigned difference would wrap to a huge
            // length.
            const std::uint64_t from = std::max(start, range.startAddress);
            const std::uint64_t to = std::min(start + length, range.startAddress + range.dataLength);
            if (from < to) expected.mergeMemoryBuffer(reader->getMemory(from, to - from));
        };
        if (command.areas.empty()) mergeWindow(reader->getStartAddress(), reader->getDataLength());
        for (const Buffer::MemoryArea& area : command.areas) {
            if (area.dataLength == 0) continue;
            if (area.startAddress < reader->getStartAddress()) {
                // Called just for the refusal it prints; the returned buffer is dropped. The area
                // is passed uncut because the message quotes its bounds as written. An area that
                // starts below the data is skipped entirely, even if its end reaches into the
                // data.
                reader->getMemory(area.startAddress, area.dataLength);
                continue;
            }
            mergeWindow(area.startAddress, area.dataLength);
        }
    });
    return {expected, output};
}

TEST(NewBufferFromFile, AreasAndRangesGiveTheMergeOfTheWindowImages)
{
    // Records out of address order, overlapping, continuing one another and
    // with gaps between them.
    const std::string hex = hexRecord(0x100, {1, 2, 3, 4, 5, 6, 7, 8}) + hexRecord(0x104, {0xA4, 0xA5}) +
                            hexRecord(0x0FC, {0xB0, 0xB1, 0xB2, 0xB3, 0xB4}) + hexRecord(0x120, {0xC0}) +
                            hexRecord(0x121, {0xC1, 0xC2}) + hexRecord(0x108, {9, 10, 11}) +
                            hexRecord(0x130, {0xD0, 0xD1, 0xD2, 0xD3}) + hexRecord(0x132, {0xE2}) + ":00000001FF\n";
    ScratchFile hexFile(hex);
    // The fixed seed repeats the same rounds on each run, so the round number in the trace leads
    // back to the failing command. Both modes draw from one generator: an extra draw anywhere
    // changes the rounds after it.
    std::mt19937 random(1717);
    for (const bool raw : {false, true}) {
        for (int round = 0; round < 300; ++round) {
            SCOPED_TRACE(std::string(raw ? "raw" : "hex") + " round " + std::to_string(round));
            CmdNewBuffer command = fromFile(hexFile.path, raw);
            // Windows around the data: from before the lowest record to past
            // the end of the file, overlapping one another.
            const std::uint64_t base = raw ? 0 : 0x0F0;
            // HEX windows start between 0xF0 and 0x147, around data that lies from 0xFC to 0x133.
            // Raw windows start anywhere from 0 to 23 bytes past the end of the text.
            const std::uint64_t spread = raw ? hex.size() + 24 : 0x58;
            const int areaCount = static_cast<int>(random() % 5);
            for (int a = 0; a < areaCount; ++a) {
                // The length can be 0, so empty areas are drawn too.
                command.areas.emplace_back(base + random() % spread, random() % 24);
            }
            // Without areas a range is always set, as mergedWindowImages needs one. With areas
            // about a third of the rounds get one, so both the bounding range and the cutting are
            // exercised.
            if (areaCount == 0 || random() % 3 == 0) {
                command.bufferRange = Buffer::MemoryArea(base + random() % spread, 1 + random() % 40);
            }
            const auto expected = mergedWindowImages(command);
            Parser::VariableStore store;
            const Outcome outcome = run(command, store);
            EXPECT_TRUE(outcome.result);
            EXPECT_EQ(outcome.output, expected.second);
            const Buffer::MemoryBuffer& buffer = store.bufferVariables.at("b");
            ASSERT_EQ(buffer.getStartAddress(), expected.first.getStartAddress());
            ASSERT_EQ(buffer.getDataLength(), expected.first.getDataLength());
            for (std::size_t i = 0; i < buffer.getDataLength(); ++i) {
                const Buffer::DataElement& got = buffer.dataElementsRef()[i];
                const Buffer::DataElement& want = expected.first.dataElementsRef()[i];
                // Stricter than comparing valid bytes: data and filler must agree in elements
                // without data as well.
                ASSERT_TRUE(got.data == want.data && got.filler == want.filler && got.valid == want.valid)
                    << "offset " << i;
            }
        }
    }
}

}  // namespace
