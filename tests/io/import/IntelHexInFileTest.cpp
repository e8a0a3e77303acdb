/*
 * Writes short Intel HEX texts to scratch files, reads each with IntelHexInFile and compares the
 * printed text, the stored bytes, the address range and the execution start address. Parsing
 * happens in the constructor, so output is captured around the construction and the reader is
 * queried afterwards. Rejected content yields a message and a reader without data that can still
 * be queried, while a file that cannot be opened makes the constructor throw. One table drives
 * most cases; a separate test covers addresses too far apart to fetch as one image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "io/Exceptions.h"
#include "io/import/IntelHexInFile.h"
#include "support/ReaderTestSupport.h"

namespace {

using Io::Import::IntelHexInFile;
using ReaderTest::captured;
using ReaderTest::ReaderCase;
using ReaderTest::ScratchFile;
using ReaderTest::validBytes;

// Holds copies of what the tests compare, so the values outlive the reader and its scratch file.
// The keys of bytes are absolute addresses, and a gap between records has no entry.
struct ReadResult {
    std::string output;
    std::map<std::uint64_t, unsigned> bytes;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
    bool hasExecution = false;
    std::uint64_t execution = 0;
};

// Fetches the whole image from the lowest to the highest address, so the records in text must lie
// close together; widely spread ones need getMemory with a window.
ReadResult readHex(const std::string& text)
{
    ScratchFile file(text, ".hex");
    ReadResult result;
    // The reader has to be built inside the capturing lambda but used after it, which a pointer
    // allows.
    std::unique_ptr<IntelHexInFile> reader;
    result.output = captured([&] { reader.reset(new IntelHexInFile(file.path.c_str())); });
    result.start = reader->getStartAddress();
    result.length = reader->getDataLength();
    result.hasExecution = reader->hasExecutionStartAddress();
    result.execution = reader->getExecutionStartAddress();
    const std::string more = captured([&] { result.bytes = validBytes(reader->getMemory()); });
    // Fetching the memory must print nothing, even when the reader rejected its file and holds no
    // data.
    EXPECT_EQ(more, "");
    // The file's name appears in messages; make them comparable.
    for (std::size_t at; (at = result.output.find(file.path)) != std::string::npos;) {
        result.output.replace(at, file.path.size(), "F");
    }
    return result;
}

// Count 00, address 0000, type 01 and checksum FF add up to 0x100, whose low byte is 0 as the
// format demands.
const std::string endLine = ":00000001FF\n";
const std::string logicalError =
    " contains logical error. Please check line for Crc or Address/Type conflicts. Execution aboarded. The file was "
    "not parsed.\n";

TEST(IntelHexInFile, ReadsRecordsAsSpecified)
{
    // A linear base is shifted left by 16 bits and a segment base by 4, so 0001 and 1000 both give
    // 0x10000. The start segment record 1000:0020 becomes 0x10000 + 0x20 = 0x10020. Rows with a
    // logical error expect no bytes even where a good record came first, because the reader drops
    // what it had stored.
    const ReaderCase cases[] = {
        {"only the end record", endLine, "", {}, false, 0},
        {"empty file", "", "file: F was empty. Execution aboarded. The file was not parsed.\n", {}, false, 0},
        {"Ctrl-Z only", "\x1A:0100000055AA\n", "file: F was empty. Execution aboarded. The file was not parsed.\n", {}, false, 0},
        {"end record with wrong checksum", ":0100000055AA\n:0000000100\n", "", {{0, 0x55}}, false, 0},
        {"end line of any shape", ":0100000055AA\n:AAAAAA01xyz\n", "", {{0, 0x55}}, false, 0},
        // Lines of only blanks, tabs and carriage returns after the end line
        // are passed over; the end line is the last one holding more.
        {"trailing empty line", ":0100000055AA\n" + endLine + "\n", "", {{0, 0x55}}, false, 0},
        {"trailing blank lines", ":0100000055AA\r\n:00000001FF\r\n\r\n \t\r\n\r\r\n  ", "", {{0, 0x55}}, false, 0},
        {"only blank lines", "\n \n\t\r\n",
         "file: F has no intel format (last line mismatched). Execution aboarded. The file was not parsed.\n", {}, false, 0},
        {"data record after blank lines", ":0100000055AA\n" + endLine + "\n:0100010055A9\n\n",
         "file: F has no intel format (last line mismatched). Execution aboarded. The file was not parsed.\n", {}, false, 0},
        {"end line with trailing blanks", ":0100000055AA\n:00000001FF  \n\n", "", {{0, 0x55}}, false, 0},
        {"last line not an end record", ":0100000055AA\n:0100010055A9\n",
         "file: F has no intel format (last line mismatched). Execution aboarded. The file was not parsed.\n", {}, false, 0},
        {"Ctrl-Z after the end record", ":0100000055AA\n" + endLine + "\x1Agarbage\n", "", {{0, 0x55}}, false, 0},
        {"Ctrl-Z on the end line", ":0100000055AA\n:00000001FF\x1A", "", {{0, 0x55}}, false, 0},
        {"CR LF file", ":0100000055AA\r\n:00000001FF\r\n", "", {{0, 0x55}}, false, 0},
        {"linear base", ":020000040001F9\n:0100000055AA\n" + endLine, "", {{0x10000, 0x55}}, false, 0},
        {"segment base", ":020000021000EC\n:0100000055AA\n" + endLine, "", {{0x10000, 0x55}}, false, 0},
        {"no wrap at 64 KiB", ":02FFFF00112FC0\n" + endLine, "", {{0xFFFF, 0x11}, {0x10000, 0x2F}}, false, 0},
        {"lower-case digits", ":02fffe001122ce\n" + endLine, "", {{0xFFFE, 0x11}, {0xFFFF, 0x22}}, false, 0},
        {"start linear", ":0400000500001234B1\n" + endLine, "", {}, true, 0x1234},
        {"start segment", ":0400000310000020C9\n" + endLine, "", {}, true, 0x10020},
        {"later data wins", ":0100000011EE\n:0100000022DD\n" + endLine, "", {{0, 0x22}}, false, 0},
        {"byte count 0 stores nothing", ":00001000F0\n:0100000055AA\n" + endLine, "", {{0, 0x55}}, false, 0},
        // Lines that are not records are passed over in silence.
        {"skipped lines", "\n// note\n :0100000055AA\n:0100000055AA \n:0100000055AA\r\r\n:01000000AA\n:010000005555AA\n"
                          ":0G00000055AA\n:01000000+5AA\n:0100020033CA\n" + endLine,
         "", {{2, 0x33}}, false, 0},
        {"bad checksum", ":0100000055AA\n:0100010055AA\n:0100020033CA\n" + endLine,
         "file: F line: :0100010055AA" + logicalError, {}, false, 0},
        {"early end record", ":0100000055AA\n:00000001FF\n:0100020033CA\n" + endLine,
         "file: F line: :00000001FF" + logicalError, {}, false, 0},
        {"type code 06", ":0100000055AA\n:00000006FA\n" + endLine, "file: F line: :00000006FA" + logicalError, {}, false, 0},
        {"type code FF", ":00000FFFF2\n" + endLine, "file: F line: :00000FFFF2" + logicalError, {}, false, 0},
        {"linear base with address", ":020001040001F8\n" + endLine, "file: F line: :020001040001F8" + logicalError, {}, false, 0},
        {"segment base with 3 bytes", ":03000002100000EB\n" + endLine, "file: F line: :03000002100000EB" + logicalError, {}, false, 0},
        {"start record with 2 bytes", ":020000051234B3\n" + endLine, "file: F line: :020000051234B3" + logicalError, {}, false, 0},
        // A start address read before the failing record stays.
        {"start address survives", ":0400000500001234B1\n:0100000055AB\n" + endLine, "file: F line: :0100000055AB" + logicalError, {}, true, 0x1234},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readHex(c.text);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.hasExecution, c.hasExecution);
        EXPECT_EQ(result.execution, c.execution);
        // An empty map has no first or last element to dereference, and a reader without data
        // reports 0 for both values.
        if (c.bytes.empty()) {
            EXPECT_EQ(result.length, 0u);
            EXPECT_EQ(result.start, 0u);
        } else {
            EXPECT_EQ(result.start, c.bytes.begin()->first);
            // The length spans the lowest to the highest address inclusive, so bytes at 0xFFFF and
            // 0x10000 give 2.
            EXPECT_EQ(result.length, c.bytes.rbegin()->first - c.bytes.begin()->first + 1);
        }
    }
}

TEST(IntelHexInFile, BaseAddressPersistsAndIsReplaced)
{
    // Linear base 0xFFFF0000, then a segment base 0x12340: the later one rules.
    // The span is far too wide for a whole image, so only windows are read.
    ScratchFile file(":02000004FFFFFC\n:0100100011DE\n:0100110022CC\n:020000021234B6\n:0100000033CC\n" + endLine);
    IntelHexInFile reader(file.path.c_str());
    // The segment base replaces the linear one instead of adding to it, so the record read last
    // supplies the lowest address.
    EXPECT_EQ(reader.getStartAddress(), 0x12340u);
    EXPECT_EQ(reader.getDataLength(), 0xFFFF0011u - 0x12340u + 1);
    // The window covers 0xFFFF000F to 0xFFFF0012; no record wrote its first and last address, so
    // validBytes leaves them out.
    EXPECT_EQ(validBytes(reader.getMemory(0xFFFF000F, 4)),
              (std::map<std::uint64_t, unsigned>{{0xFFFF0010, 0x11}, {0xFFFF0011, 0x22}}));
    EXPECT_EQ(validBytes(reader.getMemory(0x12340, 1)), (std::map<std::uint64_t, unsigned>{{0x12340, 0x33}}));
}

TEST(IntelHexInFile, MissingFileThrowsBadOpen)
{
    // Unlike an empty or malformed file, which is only reported in the output, this leaves no
    // reader object behind.
    EXPECT_THROW(IntelHexInFile("no_such_folder/none.hex"), Io::bad_open);
}

}  // namespace
