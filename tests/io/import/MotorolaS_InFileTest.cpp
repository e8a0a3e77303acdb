/*
 * Writes small S-record texts to scratch files, lets the reader's constructor parse them, and
 * compares both what it printed and what it then holds. The table-driven test covers the format
 * rules; two further tests cover a span too wide for a 32-bit length and a file that can't be
 * opened. Bad content doesn't throw here: it is reported as text, and the reader object stays
 * usable for queries. Reading therefore has to happen inside captured(), and the getters are asked
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "io/Exceptions.h"
#include "io/import/MotorolaS_InFile.h"
#include "support/ReaderTestSupport.h"

namespace {

using Io::Import::MotorolaS_InFile;
using ReaderTest::captured;
using ReaderTest::ReaderCase;
using ReaderTest::ScratchFile;
using ReaderTest::validBytes;

// Follows the rejected line's own text, so the rows build "file: F line: " + line + this. An empty
// line leaves nothing between the colon's blank and this text. The spelling has to match the
// reader's output to the letter, as the whole output is compared.
const std::string mismatch = " did not match parsing pattern. Execution aboarded. The file was not parsed.\n";
const std::string logicalError =
    " contains logical error. Please check line for Crc or Address/Type conflicts. Execution aboarded. The file was "
    "not parsed.\n";

// Builds the extra notice that comes before the mismatch message when a record's count doesn't
// exceed the size needed for its address. S1020000FD has count 2 against 2 address bytes, which
// leaves no room for the checksum, hence tooLow(2, 2). The rows with type 4 or A expect 255 as the
// address size, so even a plausible count is too low there.
std::string tooLow(unsigned count, unsigned addressSize)
{
    return "MotorolaS_InFile(storeParsedSize-Operation). Logical error\nThe value of counter is : (int)" +
           std::to_string(count) + ". This is to low, because the addressSize is already : (int)" +
           std::to_string(addressSize) +
           "\nThis error could be also generated, if the SRecord Type was unknown or the counter was to less.\n";
}

TEST(MotorolaS_InFile, ReadsRecordsAsSpecified)
{
    // Count 0F is 15: two address bytes, twelve data bytes and the checksum 06. The counted bytes
    // up to the checksum add up to 0x3F9, and the complement of the low byte F9 is 06.
    const std::string header = "S00F00004D6F64756C654E616D65010206\n";
    // Each row gives a name, the file text, the expected output, the expected bytes by address,
    // and whether an execution start is known and its value. Checksums are the complement of the
    // low byte of the sum: for S1050000AABB95, 05 + 00 + 00 + AA + BB = 0x16A, and the complement
    // of 6A is 95. The two failures differ in effect: after a mismatch the bytes of earlier
    // records stay, while a logical error leaves no data at all. An execution start read before
    // the logical error does survive it.
    const ReaderCase cases[] = {
        {"data and S9", "S1050000AABB95\nS9030000FC\n", "", {{0, 0xAA}, {1, 0xBB}}, true, 0},
        {"no end record", "S1050000AABB95\n", "", {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"header of 12 bytes", header + "S1050000AABB95\n", "", {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"empty file", "", "file: F was empty. Execution aboarded. The file was not parsed.\n", {}, false, 0},
        {"Ctrl-Z at the end", "S1050000AABB95\nS9030000FC\n\x1A", "", {{0, 0xAA}, {1, 0xBB}}, true, 0},
        {"CR LF", "S1050000AABB95\r\nS9030000FC\r\n", "", {{0, 0xAA}, {1, 0xBB}}, true, 0},
        {"trailing empty line", "S1050000AABB95\nS9030000FC\n\n", "file: F line: " + mismatch, {{0, 0xAA}, {1, 0xBB}}, true, 0},
        {"S7 end record", "S70500000000FA\n", "", {}, true, 0},
        {"S8 end record", "S804000000FB\n", "", {}, true, 0},
        {"S9 with address", "S9031234B6\n", "", {}, true, 0x1234},
        {"later end record wins", "S9031234B6\nS9030000FC\n", "", {}, true, 0},
        {"S2 data", "S205123456AAB4\n", "", {{0x123456, 0xAA}}, false, 0},
        {"S3 data without wrap", "S307FFFFFFFF1122C9\n", "", {{0xFFFFFFFF, 0x11}, {0x100000000, 0x22}}, false, 0},
        {"lower-case digits", "S1050000aabb95\n", "", {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"S5 count matches", "S1050000AABB95\nS1040002CC2D\nS5030002FA\n", "", {{0, 0xAA}, {1, 0xBB}, {2, 0xCC}}, false, 0},
        {"S5 count differs", "S1050000AABB95\nS1040002CC2D\nS5030001FB\n", "file: F line: S5030001FB" + logicalError, {}, false, 0},
        {"S5 count restarts", "S1050000AABB95\nS5030001FB\nS1040002CC2D\nS5030001FB\n", "", {{0, 0xAA}, {1, 0xBB}, {2, 0xCC}}, false, 0},
        // A header's data is free text of any length; its checksum counts.
        {"empty header", "S0030000FC\nS1050000AABB95\n", "", {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"header of 11 bytes", "S00E00004D6F64756C654E616D650109\nS1050000AABB95\n", "", {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"header of a short file name", "S00800006F2E7331397D\nS1050000AABB95\n", "", {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"header with a wrong checksum", "S0030000FD\nS1050000AABB95\n", "file: F line: S0030000FD" + logicalError, {}, false, 0},
        // S6 counts like S5, in 24 bits, and also starts a new block.
        {"S6 count matches", "S1050000AABB95\nS1040002CC2D\nS604000002F9\n", "", {{0, 0xAA}, {1, 0xBB}, {2, 0xCC}}, false, 0},
        {"S6 count differs", "S1050000AABB95\nS1040002CC2D\nS604000001FA\n", "file: F line: S604000001FA" + logicalError, {}, false, 0},
        {"S6 count restarts", "S1050000AABB95\nS604000001FA\nS1040002CC2D\nS5030001FB\n", "", {{0, 0xAA}, {1, 0xBB}, {2, 0xCC}}, false, 0},
        {"S6 with a short count", "S6030001FB\n", tooLow(3, 3) + "file: F line: S6030001FB" + mismatch, {}, false, 0},
        {"data in an end record", "S1050000AABB95\nS9050001AABB94\n", "file: F line: S9050001AABB94" + logicalError, {}, false, 0},
        {"bad checksum", "S1050000AABB95\nS1040002CC2E\nS1040003DD1B\n", "file: F line: S1040002CC2E" + logicalError, {}, false, 0},
        {"start address survives", "S9031234B6\nS1040002CC2E\n", "file: F line: S1040002CC2E" + logicalError, {}, true, 0x1234},
        {"empty line stops, keeps data", "S1050000AABB95\n\nS1040002CC2D\n", "file: F line: " + mismatch, {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"comment line stops", "S1050000AABB95\n// x\n", "file: F line: // x" + mismatch, {{0, 0xAA}, {1, 0xBB}}, false, 0},
        {"lower-case s", "s1050000AABB95\n", "file: F line: s1050000AABB95" + mismatch, {}, false, 0},
        {"trailing blank", "S1050000AABB95 \n", "file: F line: S1050000AABB95 " + mismatch, {}, false, 0},
        {"lone CR", "S1050000AABB95\r\r\n", "file: F line: S1050000AABB95\r" + mismatch, {}, false, 0},
        {"one data pair missing", "S1050000AA95\n", "file: F line: S1050000AA95" + mismatch, {}, false, 0},
        {"type digit 4", "S4030000FC\n", tooLow(3, 255) + "file: F line: S4030000FC" + mismatch, {}, false, 0},
        {"type digit 6 without a count", "S6\n", "file: F line: S6" + mismatch, {}, false, 0},
        {"type digit A", "SA05", tooLow(5, 255) + "file: F line: SA05" + mismatch, {}, false, 0},
        {"count too small", "S1020000FD\n", tooLow(2, 2) + "file: F line: S1020000FD" + mismatch, {}, false, 0},
        {"missing checksum", "S5030000\n", "file: F line: S5030000" + mismatch, {}, false, 0},
        {"non-hex type", "SX050000AABB95\n", "file: F line: SX050000AABB95" + mismatch, {}, false, 0},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFile file(c.text, ".s19");
        std::unique_ptr<MotorolaS_InFile> reader;
        // The constructor parses the file, so it must run inside the capture. The reader is held
        // by a pointer declared outside, because the checks below still need it.
        std::string output = captured([&] { reader.reset(new MotorolaS_InFile(file.path.c_str())); });
        // The scratch path differs from the table's text, so each occurrence is replaced by the F
        // that the rows use. The search starts again from the front after each replacement and
        // ends when no path is left.
        for (std::size_t at; (at = output.find(file.path)) != std::string::npos;) output.replace(at, file.path.size(), "F");
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(validBytes(reader->getMemory()), c.bytes);
        EXPECT_EQ(reader->hasExecutionStartAddress(), c.hasExecution);
        EXPECT_EQ(reader->getExecutionStartAddress(), c.execution);
        // The map is ordered by address, so its ends give the span, both addresses included:
        // 0x100000000 - 0xFFFFFFFF + 1 = 2 for the S3 row. An empty map has no ends to read and
        // must be sorted out first.
        const std::uint64_t length = c.bytes.empty() ? 0 : c.bytes.rbegin()->first - c.bytes.begin()->first + 1;
        EXPECT_EQ(reader->getDataLength(), length);
        EXPECT_EQ(reader->getStartAddress(), c.bytes.empty() ? 0 : c.bytes.begin()->first);
    }
}

TEST(MotorolaS_InFile, ClampsASpanOfMoreThan32Bits)
{
    // Data at 0 and at 0x100000000: the span is one address too wide.
    ScratchFile file("S104000011EA\nS307FFFFFFFF1122C9\n");
    std::unique_ptr<MotorolaS_InFile> reader;
    const std::string output = captured([&] { reader.reset(new MotorolaS_InFile(file.path.c_str())); });
    // With the start at 0 and at most 4294967295 elements, the last address within the length is 0
    // + 4294967295 - 1 = 4294967294, which is the new maximum in the message.
    EXPECT_EQ(output,
              "MotorolaS_InFile(constructor-Operation). The information extracted from output file, contains too much "
              "DataElements.\n"
              "  The max possible amount of Elements is : (int)4294967295\n"
              "  The max Address is changed from: (int)4294967296 to: (int)4294967294\n");
    EXPECT_EQ(reader->getStartAddress(), 0u);
    EXPECT_EQ(reader->getDataLength(), 0xFFFFFFFFu);
    // The pair beyond the clamped maximum is still stored and served.
    EXPECT_EQ(validBytes(reader->getMemory(0xFFFFFFFF, 2)), (std::map<std::uint64_t, unsigned>{{0xFFFFFFFF, 0x11}, {0x100000000, 0x22}}));
}

TEST(MotorolaS_InFile, MissingFileThrowsBadOpen)
{
    // The folder doesn't exist either, so no earlier run can have left a file of this name. Unlike
    // unusable content, a failed open ends in an exception, and no reader object comes into being.
    EXPECT_THROW(MotorolaS_InFile("no_such_folder/none.s19"), Io::bad_open);
}

}  // namespace
