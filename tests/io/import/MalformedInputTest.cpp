/*
 * Puts broken lines next to good records and checks how the Intel HEX and Motorola S readers
 * react, by their output and by the data they keep. The Intel HEX reader passes over a line that
 * is not shaped like a record, while the Motorola reader stops there and keeps what it has read. A
 * well-formed record with wrong content makes either reader discard its data. The last test feeds
 * random files to both readers and to the format-detecting one, without predicting a result for
 * each file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "io/import/GenericInFile.h"
#include "io/import/IntelHexInFile.h"
#include "io/import/MotorolaS_InFile.h"
#include "support/ReaderTestSupport.h"

// Broken input of every kind must reach its specified outcome and never
// read past its line (this also runs under AddressSanitizer).
namespace {

using ReaderTest::captured;
using ReaderTest::ScratchFile;
using ReaderTest::validBytes;
using Bytes = std::map<std::uint64_t, unsigned>;

// Skipped means no output and reading goes on, LogicalError a message and no data left, Mismatch a
// message with the earlier data kept.
enum class Outcome { Skipped, LogicalError, Mismatch, TooLowThenMismatch };

// Works on its own copy of the text and searches from the start until the path no longer occurs,
// so repeated names are replaced too.
std::string withName(std::string text, const std::string& path)
{
    for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "F");
    return text;
}

const std::string logicalTail =
    " contains logical error. Please check line for Crc or Address/Type conflicts. Execution aboarded. The file was "
    "not parsed.\n";
const std::string mismatchTail = " did not match parsing pattern. Execution aboarded. The file was not parsed.\n";

TEST(MalformedInput, IntelHexLinesBetweenAGoodRecordAndTheEnd)
{
    struct Case {
        std::string line;
        Outcome outcome;
    };
    // The 255 bytes of 0xAA sum to 0xA956; adding FF and 02 makes the low byte 0x57, and 0x57 +
    // 0xA9 = 0x100, so the checksum holds.
    const std::string longRecord = ":FF020000" + std::string(510, 'A') + "A9";  // a valid 255-byte record at 0x200
    // The records with types 07 and FF carry correct checksums, so the type alone fails them. The
    // end record fails because another line follows it.
    const Case cases[] = {
        {":", Outcome::Skipped},
        {":0", Outcome::Skipped},
        {":01", Outcome::Skipped},
        {":010000", Outcome::Skipped},
        {":01000000", Outcome::Skipped},
        {":0100000055", Outcome::Skipped},        // no checksum
        {":0100000055A", Outcome::Skipped},       // odd digit count
        {":0100000055AAB", Outcome::Skipped},
        {":01000000555AA", Outcome::Skipped},
        {":02000000551", Outcome::Skipped},       // count runs past the line
        {":FF000000AA", Outcome::Skipped},
        {":FF000000" + std::string(10000, 'A'), Outcome::Skipped},
        {std::string(10000, ':'), Outcome::Skipped},
        {":" + std::string(9999, 'F'), Outcome::Skipped},
        {":01000000 5AA", Outcome::Skipped},
        {":0x000000", Outcome::Skipped},
        {": 1000000", Outcome::Skipped},
        {":-1000000055AA", Outcome::Skipped},
        {":01" + std::string(6, '\0') + "55AA", Outcome::Skipped},
        {"\xFF\xFE\x01:\x80", Outcome::Skipped},
        {longRecord, Outcome::Skipped},           // valid, stored above the probed byte
        {":0100000055AB", Outcome::LogicalError}, // wrong checksum
        {":00000001FF", Outcome::LogicalError},
        {":00000007F9", Outcome::LogicalError},
        {":0000FFFF02", Outcome::LogicalError},
    };
    for (const Case& c : cases) {
        // Cuts the trace to 40 characters, as some lines are about 10000 long.
        SCOPED_TRACE(c.line.substr(0, 40));
        // The closing end record is needed: without it the reader would reject the file for its
        // last line, whatever the line under test holds.
        ScratchFile file(":0100100011DE\n" + c.line + "\n:00000001FF\n");
        std::unique_ptr<Io::Import::IntelHexInFile> reader;
        const std::string output = withName(captured([&] { reader.reset(new Io::Import::IntelHexInFile(file.path.c_str())); }), file.path);
        if (c.outcome == Outcome::Skipped) {
            EXPECT_EQ(output, "");
            // Reads only the byte of the good first record, which keeps the long record's data at
            // 0x200 out of the comparison.
            const Bytes bytes = validBytes(reader->getMemory(0x10, 1));
            EXPECT_EQ(bytes, (Bytes{{0x10, 0x11}}));
        } else {
            EXPECT_EQ(output, "file: F line: " + c.line + logicalTail);
            EXPECT_EQ(reader->getDataLength(), 0u);
        }
    }
}

TEST(MalformedInput, MotorolaLinesAfterAGoodRecord)
{
    struct Case {
        std::string line;
        Outcome outcome;
        std::string before;  // storeParsedSize lines expected before the mismatch
    };
    // Builds the message for a count that does not exceed the address size. S1 has a 2-byte
    // address, so counts 0 and 1 trigger it; the rows with an unknown type expect a size of 255,
    // which even count 0xFF does not exceed.
    auto tooLow = [](unsigned count, unsigned size) {
        return "MotorolaS_InFile(storeParsedSize-Operation). Logical error\nThe value of counter is : (int)" +
               std::to_string(count) + ". This is to low, because the addressSize is already : (int)" +
               std::to_string(size) +
               "\nThis error could be also generated, if the SRecord Type was unknown or the counter was to less.\n";
    };
    // S1050000AABB sums to 0x16A, and the complement of 6A is 95, so 96 is a wrong checksum.
    // S5030005F7 has a correct checksum but announces 5 records where one was read.
    const Case cases[] = {
        {"", Outcome::Mismatch, ""},
        {"S", Outcome::Mismatch, ""},
        {"S1", Outcome::Mismatch, ""},
        {"S10", Outcome::Mismatch, ""},
        {"S105", Outcome::Mismatch, ""},
        {"S1050000AABB9", Outcome::Mismatch, ""},    // odd digit count
        {"S1050000AABB955", Outcome::Mismatch, ""},
        {"S1FF0000" + std::string(10000, 'A'), Outcome::Mismatch, ""},
        {"S" + std::string(9999, 'F'), Outcome::Mismatch, tooLow(0xFF, 255)},
        {"S4FF" + std::string(1022, '0'), Outcome::LogicalError, tooLow(0xFF, 255)},  // matches, but no type
        {"S100", Outcome::Mismatch, tooLow(0, 2)},
        {"S10100", Outcome::Mismatch, tooLow(1, 2)},
        {"S105 000AABB95", Outcome::Mismatch, ""},
        {"S1050000AABBZZ", Outcome::Mismatch, ""},
        {std::string("S1\0\0", 4), Outcome::Mismatch, ""},
        {"\x80\xFFS1", Outcome::Mismatch, ""},
        {"S1050000AABB96", Outcome::LogicalError, ""},  // wrong checksum
        {"S5030005F7", Outcome::LogicalError, ""},       // count differs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        ScratchFile file("S1050010AABB85\n" + c.line + "\nS1040020CC0F\n");
        std::unique_ptr<Io::Import::MotorolaS_InFile> reader;
        const std::string output = withName(captured([&] { reader.reset(new Io::Import::MotorolaS_InFile(file.path.c_str())); }), file.path);
        if (c.outcome == Outcome::Mismatch) {
            EXPECT_EQ(output, c.before + "file: F line: " + c.line + mismatchTail);
            // The record at 0x20 after the broken line must be absent, which shows that reading
            // stopped there.
            EXPECT_EQ(validBytes(reader->getMemory()), (Bytes{{0x10, 0xAA}, {0x11, 0xBB}}));
        } else {
            EXPECT_EQ(output, c.before + "file: F line: " + c.line + logicalTail);
            EXPECT_EQ(reader->getDataLength(), 0u);
        }
    }
}

TEST(MalformedInput, RandomLinesNeverBreakTheReaders)
{
    // Lines of record-like characters and random bytes, of random lengths.
    std::mt19937 generator(20261218);
    const std::string alphabet = "0123456789ABCDEFabcdef:S \r\x1A";
    for (int file = 0; file < 200; ++file) {
        std::string text;
        const int lineCount = static_cast<int>(generator() % 20);
        for (int line = 0; line < lineCount; ++line) {
            text += (generator() % 2) ? ':' : 'S';
            // Up to 599 characters, more than the 521 of the longest Intel HEX record.
            const std::size_t length = generator() % 600;
            for (std::size_t i = 0; i < length; ++i) {
                // One character in eight on average is an arbitrary byte, which can be a zero or a
                // line feed that splits the line.
                text += (generator() % 8) ? alphabet[generator() % alphabet.size()] : static_cast<char>(generator());
            }
            text += '\n';
        }
        // About half the files get an end record, so that the Intel HEX reader can get past its
        // check of the last line.
        if (generator() % 2) text += ":00000001FF\n";
        ScratchFile scratch(text);
        const std::string output = captured([&] {
            Io::Import::IntelHexInFile hex(scratch.path.c_str());
            Io::Import::MotorolaS_InFile motorola(scratch.path.c_str());
            Io::Import::GenericInFile detected(scratch.path.c_str());
            // Windows near the data, never a whole random span.
            hex.getMemory(hex.getStartAddress(), 64);
            motorola.getMemory(motorola.getStartAddress(), 64);
            detected.getMemory(detected.getStartAddress(), 64);
        });
        EXPECT_EQ(output.find("Possible max range"), std::string::npos) << output;
    }
}

}  // namespace
