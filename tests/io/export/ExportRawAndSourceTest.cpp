/*
 * Checks two writers that ignore buffer addresses and put the bytes one behind the other in order
 * of insertion, one as raw binary and the other as assembler or C source text. Both write the
 * filler of an element that is not valid. Source text is mostly compared through renderFile with a
 * given time, since writeFile puts in the time of the clock. Inserted buffers must live until the
 * writer has rendered or written, so they are kept, named or held in a vector. The limit on the
 * total size is tested apart, through fitsBehind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>

#include "support/ExportTestSupport.h"
#include "io/Exceptions.h"
#include "io/export/ConcatenatedBytes.h"
#include "io/export/EmbeddedC_AssemblerOutFile.h"
#include "io/export/RawBinaryOutFile.h"
#include "io/export/TextBlocks.h"

using namespace ExportTest;
using Io::Export::EmbeddedC_AssemblerOutFile;
using Io::Export::EmbeddedC_AssemblerOutputStyle;
using Io::Export::RawBinaryOutFile;

// Insertion order alone decides the output: the buffer at 0 comes after the one at 0x8000, the
// repeated address overwrites nothing, the empty buffer adds nothing and the start address leaves
// no trace.
TEST(RawBinaryOutFile, ConcatenatesBuffersWhateverTheirAddresses)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("out.bin");
    Buffer::MemoryBuffer gaps(0x10, 3);
    // The arguments are data, filler and valid flag. The middle element is not valid, so 0x5A is
    // written and not 0x22; the third is valid and gives 0x33 whatever its filler.
    gaps.fillMemory({Buffer::DataElement(0x11, 0x99, 1), Buffer::DataElement(0x22, 0x5A, 0),
                     Buffer::DataElement(0x33, 0x00, 1)},
                    0x10);
    RawBinaryOutFile writer(name.c_str());
    writer.insertMemoryBuffer(kept(bufferOf(0x8000, {1, 2})));
    writer.insertMemoryBuffer(kept(bufferOf(0, {3})));
    writer.insertMemoryBuffer(kept(bufferOf(0x8000, {4, 5})));  // the same address again
    writer.insertMemoryBuffer(kept(bufferOf(0x20, {})));
    // Passed without kept, since this named buffer outlives the write.
    writer.insertMemoryBuffer(gaps);
    writer.setExecutionStartAddress(0x1234);
    writer.writeFile();
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x11\x5A\x33", 8), readFile(name));
}

TEST(RawBinaryOutFile, WritesBytesUnchangedAndAnEmptyFileForNoData)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("out.bin");
    // Old text in the file shows that writing no data empties it and does not leave it as it was.
    writeFile(name, "old contents");
    RawBinaryOutFile empty(name.c_str());
    empty.writeFile();
    EXPECT_EQ("", readFile(name));

    // Line feeds, carriage returns and Ctrl-Z stay as they are in a raw file.
    const std::vector<std::uint8_t> bytes = {'\n', '\r', '\n', 0x1A, 0, 0xFF};
    RawBinaryOutFile writer(name.c_str());
    writer.insertMemoryBuffer(kept(bufferOf(0, bytes)));
    writer.writeFile();
    EXPECT_EQ(asString(bytes), readFile(name));

    // The parent folder does not exist. Building the writer has to succeed all the same; the
    // exception is expected from writeFile.
    RawBinaryOutFile missing(folder.file("no/such/folder.bin").c_str());
    EXPECT_THROW(missing.writeFile(), Io::bad_open);
}

// The highest total is 0xFFFFFFFF: 0xFFFFFFFB + 4 reaches it and is accepted, 0xFFFFFFFC + 4 is
// one more and is refused. In 32 bits that second sum would wrap to 0, hence the 64-bit fields.
// Adding nothing to a full total is still accepted. Only lengths are passed, so no buffer of this
// size is needed.
TEST(ConcatenatedBytes, RefusesABufferThatWouldPassFourGigabytes)
{
    struct LimitCase {
        std::uint64_t held;
        std::uint64_t length;
        bool accepted;
    };
    const std::vector<LimitCase> cases = {
        {0xFFFFFFFBull, 4, true},   {0xFFFFFFFCull, 4, false}, {0, 0xFFFFFFFFull, true},
        {0, 0x100000000ull, false}, {1, 0xFFFFFFFFull, false}, {0xFFFFFFFFull, 0, true},
    };
    // The name becomes the first word of the message, so the text is checked with both.
    for (const char* writer : {"RawBinaryOutFile", "EmbeddedC_AssemblerOutFile"}) {
        for (const LimitCase& c : cases) {
            SCOPED_TRACE(testing::Message() << writer << " " << c.held << " + " << c.length);
            CoutCapture console;
            EXPECT_EQ(c.accepted, Io::Export::fitsBehind(c.held, c.length, writer));
            EXPECT_EQ(c.accepted ? std::string()
                                 : std::string(writer) +
                                       "(insertMemoryBuffer-Operation). The operation was not successful, because "
                                       "the resulting\nNumber of elements will be bigger than (int) 4294967295\n"
                                       "Nothing was inserted.\n",
                      console.text());
        }
    }
}

namespace {

// The header holds all three keys, so a case shows what was put in for each. perLine is more than
// a length: the cases below expect C array lines for 98 and 99, and a single line for 0.
EmbeddedC_AssemblerOutputStyle sourceStyle(const std::string& section, std::uint32_t perLine)
{
    EmbeddedC_AssemblerOutputStyle style;
    style.sectionName = section;
    style.header = "H @size @time @elementsPerLine\n";
    style.linePrefix = "\t.byte ";
    style.elementPrefix = "0x";
    style.elementSeparator = ", ";
    style.footer = "F @size\n";
    style.elementsPerLine = perLine;
    return style;
}

// Counts from 1, so a lost or swapped byte shows in the text. The value wraps at the 256th byte,
// which is 0.
std::vector<std::uint8_t> counting(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    return bytes;
}

// expected lists the strings of renderFile one by one, so the split into header, section lines,
// data and footer is tested too. time stands last with a default, so a row gives it only when it
// needs another one.
struct SourceCase {
    const char* name;
    EmbeddedC_AssemblerOutputStyle style;
    std::size_t bytes;
    std::vector<std::string> expected;
    const char* time = "T";
};

}  // namespace

TEST(EmbeddedC_AssemblerOutFile, BuildsEachSourceForm)
{
    KeptBuffers kept;
    const std::string five = "0x01, 0x02, 0x03, 0x04, 0x05";
    // The key stands twice with nothing between, to show that more than the first is replaced: 5
    // bytes give 0x50x5.
    EmbeddedC_AssemblerOutputStyle bare = sourceStyle("", 4);
    bare.header = "@size@size";
    bare.footer = "";
    EmbeddedC_AssemblerOutputStyle order = sourceStyle("", 4);
    order.header = "@time|@elementsPerLine";
    const std::vector<SourceCase> cases = {
        {"assembler lines", sourceStyle("", 4), 5,
         {"H 0x5 T 4\n", "\t.byte 0x01, 0x02, 0x03, 0x04\n\t.byte 0x05\n", "F 0x5\n"}},
        {"code section", sourceStyle("CODE", 16), 5,
         {"H 0x5 T 16\n", "\n\n#pragma section CODE=CODE", "\n\n#pragma asm\n\n", "\t.byte " + five + "\n",
          "F 0x5\n"}},
        {"assembler section", sourceStyle(".flashdata", 16), 5,
         {"H 0x5 T 16\n", "\n\n#pragma asm", "\n\n.section \".flashdata\"\n", "\t.byte " + five + "\n",
          "F 0x5\n"}},
        {"not a section name of the assembler", sourceStyle(".a-b", 16), 1,
         {"H 0x1 T 16\n", "\n\n#pragma section CODE=.a-b", "\n\n#pragma asm\n\n", "\t.byte 0x01\n", "F 0x1\n"}},
        {"a dot alone", sourceStyle(".", 99), 1,
         {"H 0x1 T 99\n", "const unsigned char .Array[] __section__(\"..\") =", "{\n", "0x01,\n", "};"}},
        {"section keyword", sourceStyle("flash", 99), 5,
         {"H 0x5 T 99\n", "const unsigned char flashArray[] __section__(\".flash\") =", "{\n", five + ",\n",
          "};"}},
        {"section attribute", sourceStyle("flash", 98), 5,
         {"H 0x5 T 98\n", "const unsigned char flashArray[] __attribute__((section(\".flash\"), used)) =", "{\n",
          five + ",\n", "};"}},
        {"C lines without a section", sourceStyle("", 98), 17,
         {"H 0x11 T 98\n",
          "0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,\n"
          "0x11,\n",
          "};"}},
        {"C lines in an assembler section", sourceStyle(".data", 99), 2,
         {"H 0x2 T 99\n", "\n\n#pragma asm", "\n\n.section \".data\"\n", "0x01, 0x02,\n", "};"}},
        {"everything on one line", sourceStyle("", 0), 20,
         {"H 0x14 T 0\n",
          "\t.byte 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, "
          "0x11, 0x12, 0x13, 0x14\n",
          "F 0x14\n"}},
        {"no data", sourceStyle("", 4), 0, {"H 0x0 T 4\n", "F 0x0\n"}},
        {"256 bytes", sourceStyle("", 256), 256, {"H 0x100 T 256\n", "", "F 0x100\n"}},
        {"keys replaced everywhere, an empty footer left out", bare, 5,
         {"0x50x5", "\t.byte 0x01, 0x02, 0x03, 0x04\n\t.byte 0x05\n"}},
        // "@size" is replaced before "@time", so a time holding it keeps it.
        {"keys in their order", order, 1, {"@size|4", "\t.byte 0x01\n", "F 0x1\n"}, "@size"},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmbeddedC_AssemblerOutFile writer("unused.c", c.style);
        writer.insertMemoryBuffer(kept(bufferOf(0x1000, counting(c.bytes))));
        const std::deque<std::string> strings = writer.renderFile(c.time);
        // The long line is checked by its length: 4 characters per element, 2 per separator, 7 for
        // the prefix and 1 for the line feed, 1542 in all. Its entry in expected is just a place
        // holder.
        if (c.bytes == 256) {
            ASSERT_EQ(3u, strings.size());
            EXPECT_EQ(c.expected[0], strings[0]);
            EXPECT_EQ(256u * 4 + 255 * 2 + 7 + 1, strings[1].size());
            EXPECT_EQ(c.expected[2], strings[2]);
            continue;
        }
        EXPECT_EQ(c.expected, std::vector<std::string>(strings.begin(), strings.end()));
    }
}

// Data lines are rendered in blocks of bytes that may begin or end inside a
// line or a buffer, and written a few pieces at a time. Against a plain
// byte-by-byte rendering, over several buffers (empty ones among them), for
// line lengths that do and do not divide the blocks, all bytes on one line,
// and the C array form.
TEST(EmbeddedC_AssemblerOutFile, WritesLargeDataLikeAByteByByteRendering)
{
    ScratchFolder folder;
    // Together 266611 bytes, which leaves 3 for the last line of 16 and 2 for the last line of 7,
    // so both lengths end in a short line.
    const std::vector<std::size_t> sizes = {70000, 0, 1, 0x10000, 131071, 3};
    std::vector<std::uint8_t> all;
    // Filled completely before the first insert: the writer refers to the elements, and a vector
    // that grows would move them.
    std::vector<Buffer::MemoryBuffer> buffers;
    for (std::size_t b = 0; b < sizes.size(); ++b) {
        const std::vector<std::uint8_t> bytes = randomBytes(sizes[b], static_cast<std::uint32_t>(300 + b));
        all.insert(all.end(), bytes.begin(), bytes.end());
        // At 0x100 apart the buffers overlap in address, which must not matter, as this writer
        // goes by order alone.
        buffers.push_back(bufferOf(0x100 * b, bytes));
    }
    for (const std::uint32_t perLine : {16u, 7u, 0u, 98u}) {
        SCOPED_TRACE(perLine);
        EmbeddedC_AssemblerOutputStyle style = sourceStyle("", perLine);
        // Leaves out @time, because writeFile stamps the clock and one expected text has to serve
        // renderFile and writeFile.
        style.header = "H\n";
        const bool cArray = perLine == 98;
        // 98 is a mode here and not a length, so its lines hold 16 bytes. For 0 the line is as
        // long as all the data, which is never empty, so the remainder below is defined.
        const std::size_t lineLength = cArray ? 16 : perLine == 0 ? all.size() : perLine;
        std::string expected = "H\n";
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The separator goes before an element that does not start a line; the comma at a
            // line's end belongs to the C array form alone.
            expected += i % lineLength == 0 ? (cArray ? "" : "\t.byte ") : ", ";
            char digits[5];
            std::snprintf(digits, sizeof digits, "0x%02X", all[i]);
            expected += digits;
            if ((i + 1) % lineLength == 0 || i + 1 == all.size()) expected += cArray ? ",\n" : "\n";
        }
        expected += cArray ? "};" : "F 0x" + std::string(hexNumber(all.size()).substr(2)) + "\n";

        EmbeddedC_AssemblerOutFile writer(folder.file("large.s").c_str(), style);
        for (const Buffer::MemoryBuffer& buffer : buffers) writer.insertMemoryBuffer(buffer);
        // EXPECT_TRUE keeps a failure from printing two texts of more than a megabyte each.
        EXPECT_TRUE(joinChunks(writer.renderFile("T")) == expected);
        // A piece size of 1 and one of 1048576 must give the same file. The writer is used again
        // for each, so rendering and writing must not use up its buffers.
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{1} << 20}) {
            writer.setPieceSize(pieceSize);
            writer.writeFile();
            EXPECT_TRUE(withoutCarriageReturns(readFile(writer.fileName)) == expected) << pieceSize;
        }
    }
}

TEST(EmbeddedC_AssemblerOutFile, WritesInvalidElementsWithTheirFiller)
{
    Buffer::MemoryBuffer buffer(0, 2);
    buffer.fillMemory({Buffer::DataElement(0x11, 0xE7, 0), Buffer::DataElement(0xC3, 0x00, 1)}, 0);
    EmbeddedC_AssemblerOutFile writer("unused.c", sourceStyle("", 16));
    writer.insertMemoryBuffer(buffer);
    // Index 0 is the header, so the data line is at 1. The first element has valid flag 0 and
    // appears as its filler 0xE7, never as 0x11.
    EXPECT_EQ("\t.byte 0xE7, 0xC3\n", writer.renderFile("T").at(1));
}

TEST(EmbeddedC_AssemblerOutFile, StampsTheLocalTimeAndWritesCarriageReturns)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("out.s");
    // tzset makes the C library take up the new TZ. The setting belongs to the process, so it also
    // holds for tests that run later.
    setenv("TZ", "UTC", 1);
    tzset();
    // Only the form of the time is checked, as its value changes with each run. The seconds may
    // begin with 6, since a leap second gives 60.
    EXPECT_TRUE(std::regex_match(EmbeddedC_AssemblerOutFile::currentTime(),
                                 std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << EmbeddedC_AssemblerOutFile::currentTime();

    EmbeddedC_AssemblerOutputStyle style = sourceStyle("", 16);
    style.header = "// Generated: @time\n";
    EmbeddedC_AssemblerOutFile writer(name.c_str(), style);
    writer.insertMemoryBuffer(kept(bufferOf(0, {0xAB})));
    writer.writeFile();
    const std::string text = readFile(name);
    // The pattern asks for a carriage return before each line feed, so the text is matched as
    // read, with nothing taken out first.
    EXPECT_TRUE(std::regex_match(text, std::regex("// Generated: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"
                                                  "\r\n\t\\.byte 0xAB\r\nF 0x1\r\n")))
        << text;

    EmbeddedC_AssemblerOutFile missing(folder.file("no/such.c").c_str(), style);
    EXPECT_THROW(missing.writeFile(), Io::bad_open);
}
