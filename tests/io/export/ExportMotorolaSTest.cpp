/*
 * Checks the S-record writer by exact text, by its console messages and by running outside
 * programs on its files. For exact text a test builds a style with styleOf, inserts buffers and
 * joins the writer's chunks with render, which needs no file; the others that need a real file
 * call writeFile into a scratch folder. Buffers pass through a KeptBuffers object declared ahead
 * of the writer, because the writer refers to them until it renders or writes. Buffers and the
 * start address go in first, and a console capture must exist before the call whose message it is
 * to catch.
 */
#include <gtest/gtest.h>

#include "support/ExportTestSupport.h"
#include "io/export/MotorolaS_OutFile.h"
#include "io/export/TextBlocks.h"

using namespace ExportTest;
using Io::Export::MotorolaS_OutFile;
using Io::Export::MotorolaS_OutputStyle;

namespace {

// Expected first line for a style whose header fields are left at their defaults. The count 26 is
// 38 bytes: 2 for the address, 35 for the header fields and 1 for the checksum.
const std::string DefaultHeader =
    "S02600002020202020202020202000004372656174656420427920517561726E656C203230303824\n";

// Leaves the module name, version, revision and description at their defaults, so a file rendered
// with this style starts with DefaultHeader.
MotorolaS_OutputStyle styleOf(std::uint32_t size, bool messages = true)
{
    MotorolaS_OutputStyle style;
    style.maximumRecordSize = size;
    style.showMessages = messages;
    return style;
}

// Gives the whole file as one string, so a comparison does not depend on how renderFile splits the
// text into chunks.
std::string render(const MotorolaS_OutFile& writer)
{
    return joinChunks(writer.renderFile());
}

// Splits at line feeds and drops them. A final line feed adds no empty last line, so the size of
// the result is the number of records.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

struct Piece {
    std::uint64_t start;
    std::vector<std::uint8_t> bytes;
};

// One input and the text it must give. executionStart counts only when hasStart is true; otherwise
// the setter is not called and the last record is expected to carry address zero.
struct ExactCase {
    const char* name;
    std::vector<Piece> pieces;
    bool hasStart;
    std::uint64_t executionStart;
    std::string expected;  // after the default header
};

}  // namespace

// The checksum is the complement of the low byte of the sum over count, address and data. For
// S1061234010203AD the sum is 06 + 12 + 34 + 01 + 02 + 03 = 52 in hex, whose complement is AD. The
// count covers address, data and checksum, here 2 + 3 + 1 = 6.
TEST(MotorolaS_OutFile, WritesExactFilesForSmallImages)
{
    KeptBuffers kept;
    // The end record has the width of the data records (S1 with S9, S2 with S8, S3 with S7) unless
    // the start address needs more bytes: 0x12345 needs three, so S8 follows S1 data. In the
    // fourth case 0x100 would fit two bytes, but the buffer at 0x20000 makes both records S2.
    const std::vector<ExactCase> cases = {
        {"no buffer", {}, false, 0, "S9030000FC\n"},
        {"a 16-bit data record", {{0x1234, {1, 2, 3}}}, false, 0, "S1061234010203AD\nS9030000FC\n"},
        {"a start address wider than the data records", {{0x1234, {1, 2, 3}}}, true, 0x12345,
         "S1061234010203AD\nS80401234592\n"},
        {"the widest buffer sets the width of every record", {{0x100, {0xAB}}, {0x20000, {0xCD}}}, false, 0,
         "S205000100AB4E\nS205020000CD2B\nS804000000FB\n"},
        {"a buffer that ends at the last address", {{0xFFFFFFFFull, {0xEE}}}, false, 0,
         "S306FFFFFFFFEE0F\nS70500000000FA\n"},
        {"an empty buffer gives a record without data", {{0x1234, {}}}, false, 0, "S1031234B6\nS9030000FC\n"},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        MotorolaS_OutFile writer("unused.s19", styleOf(32));
        for (const Piece& piece : c.pieces) writer.insertMemoryBuffer(kept(bufferOf(piece.start, piece.bytes)));
        if (c.hasStart) writer.setExecutionStartAddress(c.executionStart);
        EXPECT_EQ(DefaultHeader + c.expected, render(writer));
    }
}

// The module name is filled on the left to 10 characters and the description on the right to 18.
// The header count is therefore 2 + 10 + 1 + 1 + 18 + 1 = 33, or 21 in hex, and version 1 and
// revision 2 stand as 0102 between the two texts.
TEST(MotorolaS_OutFile, PadsTheHeaderFields)
{
    MotorolaS_OutputStyle style = styleOf(32);
    style.moduleName = "AB";
    style.description = "short";
    style.version = 1;
    style.revision = 2;
    MotorolaS_OutFile writer("unused.s19", style);
    EXPECT_EQ("        AB", writer.getOutputStyle().moduleName);
    EXPECT_EQ("short             ", writer.getOutputStyle().description);
    EXPECT_EQ("S021000020202020202020204142010273686F72742020202020202020202020202088\nS9030000FC\n",
              render(writer));

    // Fifteen characters are more than the padding width of 10; a longer name is kept whole, not
    // cut.
    style.moduleName = "ALongModuleName";
    MotorolaS_OutFile longName("unused.s19", style);
    EXPECT_EQ("ALongModuleName", longName.getOutputStyle().moduleName);
}

// Takes values on both sides of each limit: 20 rises to 21, 33 falls to 32, and 21 and 32 pass in
// silence. showMessages mutes the text only; the size is clamped either way.
TEST(MotorolaS_OutFile, ClampsTheRecordSizeAndSaysSoOnlyWithItsFlag)
{
    struct SizeCase {
        std::uint32_t given;
        std::uint32_t used;
        std::string message;
    };
    const std::vector<SizeCase> cases = {
        {0, 21,
         "MotorolaS_OutFile(Constructor-Operation). outputStyle.maximumRecordSize was :0\n"
         "The allowed minimum have to be (int)21, so the value was reset to (int) 21\n"},
        {20, 21,
         "MotorolaS_OutFile(Constructor-Operation). outputStyle.maximumRecordSize was :20\n"
         "The allowed minimum have to be (int)21, so the value was reset to (int) 21\n"},
        {21, 21, ""},
        {32, 32, ""},
        {33, 32,
         "MotorolaS_OutFile(Constructor-Operation). outputStyle.maximumRecordSize was :33\n"
         "The allowed maximum have to be (int)32, so the value was reset to (int) 32\n"},
        {36, 32,
         "MotorolaS_OutFile(Constructor-Operation). outputStyle.maximumRecordSize was :36\n"
         "The allowed maximum have to be (int)32, so the value was reset to (int) 32\n"},
    };
    for (const SizeCase& c : cases) {
        for (const bool messages : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.given << (messages ? " with" : " without") << " messages");
            // The constructor clamps and prints, so the capture has to be in place before the
            // writer is built.
            CoutCapture console;
            MotorolaS_OutFile writer("unused.s19", styleOf(c.given, messages));
            EXPECT_EQ(messages ? c.message : std::string(), console.text());
            EXPECT_EQ(c.used, writer.getOutputStyle().maximumRecordSize);
        }
    }
    // The default style asks for 36 and is told so.
    CoutCapture console;
    MotorolaS_OutFile writer("unused.s19", MotorolaS_OutputStyle());
    // Relies on the row for 36 staying last in the table.
    EXPECT_EQ(cases.back().message, console.text());
}

// Only the type, count and address of each record are compared. With two address bytes and one
// checksum byte, 32 data bytes give count 35 (23 hex), 6 give 9 and 5 give 8. Addresses advance by
// the data length: 0x1000, 0x1020, 0x1040. The second buffer does not fill up the short record
// left by the first.
TEST(MotorolaS_OutFile, CutsRecordsPerBufferAtTheRecordSize)
{
    KeptBuffers kept;
    MotorolaS_OutFile writer("unused.s19", styleOf(32));
    writer.insertMemoryBuffer(kept(bufferOf(0x1000, randomBytes(70, 1))));
    writer.insertMemoryBuffer(kept(bufferOf(0x2000, randomBytes(5, 2))));
    const std::vector<std::string> lines = linesOf(render(writer));
    // Header, 32 + 32 + 6 bytes, then the second buffer's own short record.
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("S1231000", lines[1].substr(0, 8));
    EXPECT_EQ("S1231020", lines[2].substr(0, 8));
    EXPECT_EQ("S1091040", lines[3].substr(0, 8));
    EXPECT_EQ("S1082000", lines[4].substr(0, 8));
    EXPECT_EQ("S9030000FC", lines[5]);
}

// The limit applies to the last byte, not just to the start: two bytes from 0xFFFFFFFF would end
// at 0x100000000. An empty buffer is judged by its start, so one at 0x100000000 is refused too.
// The refusal is reported even with showMessages false, and the writer still takes the next
// buffer.
TEST(MotorolaS_OutFile, RefusesABufferBeyondTheLastAddress)
{
    KeptBuffers kept;
    CoutCapture console;
    MotorolaS_OutFile writer("unused.s19", styleOf(32, false));
    writer.insertMemoryBuffer(kept(bufferOf(0xFFFFFFFFull, {1, 2})));
    writer.insertMemoryBuffer(kept(bufferOf(0x100000000ull, {})));
    writer.insertMemoryBuffer(kept(bufferOf(0x10, {9})));
    const std::string refusal =
        "MotorolaS_OutFile(insertMemoryBuffer-Operation). The inserted MemoryBuffer has a to big Offset for "
        "Motorola Format.\nThe MemoryBuffer will not be inserted.\nThe allowed maximum Offset have to be "
        "(int)4294967295\n";
    EXPECT_EQ(refusal + refusal, console.text());
    // The refused buffers must leave no mark on the address width, or the one accepted byte would
    // not come out as an S1 record.
    EXPECT_EQ(2u, writer.getAddressSize());
    EXPECT_EQ(DefaultHeader + "S104001009E2\nS9030000FC\n", render(writer));
}

// Count records: one after each 65535 data records since the last one, put
// before the next data record line, never after the last.
TEST(MotorolaS_OutFile, PlacesCountRecordsAfterEvery65535DataRecords)
{
    KeptBuffers kept;
    // At 21 bytes per record this makes exactly 65535 records, from address 0 to 0x14FFEA, so the
    // pieces at 0x200000 do not overlap it.
    const std::vector<std::uint8_t> full = randomBytes(65535 * 21, 9);
    struct CountCase {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<std::size_t> countLines;  // line numbers of the S5 records
        std::size_t lines;
    };
    const std::vector<CountCase> cases = {
        {"exactly 65535 data records", {{0, full}}, {}, 1 + 65535 + 1},
        {"one record more", {{0, full}, {0x200000, {1}}}, {1 + 65535}, 1 + 65535 + 1 + 1 + 1},
        // An empty buffer right after the full interval: its record comes after
        // the count record, so the count stays 65535 and fits two bytes.
        {"an empty buffer after the full interval", {{0, full}, {0x200000, {}}, {0x200010, {7}}}, {1 + 65535},
         1 + 65535 + 1 + 2 + 1},
        {"ending with an empty buffer after the full interval", {{0, full}, {0x200000, {}}}, {1 + 65535},
         1 + 65535 + 1 + 1 + 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        MotorolaS_OutFile writer("unused.s19", styleOf(21));
        for (const Piece& piece : c.pieces) writer.insertMemoryBuffer(kept(bufferOf(piece.start, piece.bytes)));
        const std::vector<std::string> lines = linesOf(render(writer));
        EXPECT_EQ(c.lines, lines.size());
        std::vector<std::size_t> countLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].compare(0, 2, "S5") == 0) {
                countLines.push_back(i);
                // The checksum comes from 03 + FF + FF = 201 in hex: low byte 01, complement FE.
                EXPECT_EQ("S503FFFFFE", lines[i]);
            }
        }
        EXPECT_EQ(c.countLines, countLines);
    }
}

TEST(MotorolaS_OutFile, WritesTheFileWithCarriageReturns)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("out.s19");
    MotorolaS_OutFile writer(name.c_str(), styleOf(32));
    writer.insertMemoryBuffer(kept(bufferOf(0x1234, {1, 2, 3})));
    writer.writeFile();
    // The file must hold the same records as the rendered text once carriage returns are taken
    // out.
    EXPECT_EQ(withoutCarriageReturns(readFile(name)), DefaultHeader + "S1061234010203AD\nS9030000FC\n");
}

// Needs srec_cmp, srec_info and objcopy on the machine. The first compares the file with a
// reference image shifted to the start address, objcopy turns the records back into plain bytes,
// and srec_info shows the header and the start address.
TEST(MotorolaS_OutFile, RoundTripsThroughIndependentReaders)
{
    KeptBuffers kept;
    struct RoundTripCase {
        std::uint32_t recordSize;
        std::uint64_t start;
        std::size_t size;
        std::uint64_t executionStart;
    };
    // At 27 bytes per record, nine records from 0xFF00 end at 0xFFF2, so the tenth runs across
    // 0x10000. In the third row the data ends at 0x100FEF and fits three address bytes, while its
    // start address 0x1234567 needs four.
    const std::vector<RoundTripCase> cases = {
        {21, 0x0, 0x3000, 0x100},             // S1
        {27, 0xFF00, 0x2000, 0x12345},        // S2 across 0x10000
        {32, 0xFFFF0, 0x1000, 0x1234567},     // S2
        {32, 0x12FFFFF0, 0x4321, 0x12345678}, // S3
        {30, 0xFFFFF000, 0x1000, 0xFFFFFFFF}, // S3 up to the last address
    };
    ScratchFolder folder;
    std::uint32_t seed = 40;
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << hexNumber(c.start) << " size " << c.recordSize);
        const std::string name = folder.file("image.srec");
        const std::vector<std::uint8_t> bytes = randomBytes(c.size, ++seed);
        MotorolaS_OutFile writer(name.c_str(), styleOf(c.recordSize));
        writer.insertMemoryBuffer(kept(bufferOf(c.start, bytes)));
        writer.setExecutionStartAddress(c.executionStart);
        writer.writeFile();
        writeFile(folder.file("ref.bin"), asString(bytes));
        EXPECT_EQ(0, run("srec_cmp " + name + " -Motorola " + folder.file("ref.bin") + " -Binary -offset " +
                         hexNumber(c.start)));
        // Stops on failure, because objcopy.bin has the same name in each case and one from an
        // earlier case would be compared instead. Binary output begins at the lowest address, so
        // no offset is needed.
        ASSERT_EQ(0, run("objcopy -I srec -O binary " + name + " " + folder.file("objcopy.bin")));
        EXPECT_TRUE(readFile(folder.file("objcopy.bin")) == asString(bytes));
        const std::string info = capture("srec_info " + name + " -Motorola");
        // srec_info shows the header up to its first zero byte, the version.
        EXPECT_NE(std::string::npos, info.find("Header: \"          \"")) << info;
        std::ostringstream start;
        start << std::hex << std::uppercase << c.executionStart;
        // The number is padded to eight digits, such as 00000100 for 0x100. A start address wider
        // than 32 bits would make the unsigned subtraction wrap.
        EXPECT_NE(std::string::npos, info.find("Execution Start Address: " +
                                               std::string(8 - start.str().size(), '0') + start.str()))
            << info;
    }
}

// srecord checks the count record against the records before it.
TEST(MotorolaS_OutFile, CountRecordsAreAcceptedBySrecord)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("many.srec");
    // The last 100 bytes add five records, four of 21 bytes and one of 16, so the count record
    // stands between data records.
    const std::vector<std::uint8_t> bytes = randomBytes(65535 * 21 + 100, 77);
    MotorolaS_OutFile writer(name.c_str(), styleOf(21));
    writer.insertMemoryBuffer(kept(bufferOf(0x10000, bytes)));
    writer.writeFile();
    writeFile(folder.file("ref.bin"), asString(bytes));
    EXPECT_EQ(0, run("srec_cmp " + name + " -Motorola " + folder.file("ref.bin") + " -Binary -offset 0x10000"));
}

// A record built by hand may carry an address field of any length; it is
// rendered as given, with the count and checksum over all of it.
TEST(MotorolaS_OutFile, RendersAHandBuiltRecordWithALongAddressField)
{
    MotorolaS_OutFile writer("unused.s19", styleOf(32));
    MotorolaS_OutFile::SRecord record;
    record.recordType = Io::S3_DataRecord;
    // Twelve bytes where an S3 record normally has four, so the count has to follow the vector's
    // length and not the record type.
    record.addressBytes.assign(12, 0x11);
    record.dataBytes = {0x01, 0x02, 0x03};
    // count 16, sum 16 + 12 * 0x11 + 6 = 0xE2, checksum 0x1D
    EXPECT_EQ("S310" + std::string(24, '1') + "0102031D\n", writer.getStringRepresentationFor(record));
}
