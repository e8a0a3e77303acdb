/*
 * Checks the Intel HEX writer from two sides: exact expected text for small images, and decoding
 * of larger ones by a parser here or by outside tools. A test builds a style, constructs a writer,
 * inserts buffers, may set an execution start address, and then either renders to strings or
 * writes a file in a scratch folder. Rendered text has LF line ends, while the written file has CR
 * LF. The cases circle the limits of the format: 64 KiB windows, the reach of segment and linear
 * addressing, and the one-byte record length.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/ExportTestSupport.h"
#include "io/Exceptions.h"
#include "io/export/IntelHexOutFile.h"
#include "io/export/TextBlocks.h"

using namespace ExportTest;
using Io::Export::IntelHexOutFile;
using Io::Export::IntelHexOutputStyle;

namespace {

// Mode 0 selects linear addressing and mode 1 segment addressing. Fields of the style that are not
// set here keep their defaults.
IntelHexOutputStyle styleOf(std::uint8_t mode, std::uint32_t length, bool messages = true)
{
    IntelHexOutputStyle style;
    style.addressingMode = mode;
    style.dataRecordLength = length;
    style.showMessages = messages;
    return style;
}

// Goes through renderFile, so the file name given to the writer is not used. A refused rendering
// is recorded as a failure but does not stop the test; the caller still gets whatever chunks there
// are.
std::string render(const IntelHexOutFile& writer)
{
    std::deque<std::string> chunks;
    EXPECT_TRUE(writer.renderFile(chunks));
    return joinChunks(chunks);
}

// One decoded line of a file we wrote, checked against the format on its own.
struct Record {
    // The count covers the data bytes alone. The offset is relative to the window opened by the
    // last address record, so it is not a full address.
    unsigned count = 0;
    unsigned offset = 0;
    unsigned type = 0;
    std::vector<std::uint8_t> data;
};

// Validates while it decodes, so a test that calls it also checks the framing and checksum of the
// lines it reads. For ":03001000010203E7" the bytes before the checksum add up to 0x19, and 0x19 +
// 0xE7 = 0x100, whose low byte is 0.
std::vector<Record> parseRecords(const std::string& text)
{
    std::vector<Record> records;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_EQ(':', line.at(0));
        // A colon plus two digits per byte always gives an odd length.
        EXPECT_EQ(1u, line.size() % 2) << line;
        std::vector<unsigned> bytes;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            // Stricter than the stoul below, which would also take lowercase digits.
            EXPECT_EQ(std::string::npos, line.substr(i, 2).find_first_not_of("0123456789ABCDEF")) << line;
            bytes.push_back(static_cast<unsigned>(std::stoul(line.substr(i, 2), nullptr, 16)));
        }
        unsigned sum = 0;
        for (const unsigned byte : bytes) sum += byte;
        EXPECT_EQ(0u, sum & 0xFF) << "checksum of " << line;
        Record record;
        record.count = bytes.at(0);
        record.offset = bytes.at(1) * 256 + bytes.at(2);
        record.type = bytes.at(3);
        // The five bytes beyond the data are the count, two of offset, the type and the checksum.
        EXPECT_EQ(record.count + 5, bytes.size()) << line;
        record.data.assign(bytes.begin() + 4, bytes.end() - 1);
        records.push_back(record);
    }
    return records;
}

// The expected text has LF line ends, as it is compared with the rendered form. executionStart is
// read only when hasStart is set, because 0 would itself be a possible address.
struct ExactCase {
    const char* name;
    std::uint8_t mode;
    std::uint64_t start;
    std::vector<std::uint8_t> bytes;
    bool hasStart;
    std::uint64_t executionStart;
    std::string expected;
};

// The data field of a full 16-byte record of 0xAA.
const std::string Aa16 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

}  // namespace

TEST(IntelHexOutFile, WritesExactFilesForSmallImages)
{
    // Declared before the writers, so it is destroyed after them.
    KeptBuffers kept;
    std::vector<std::uint8_t> counting(32);
    for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(i);
    // The 32 bytes at 0x1FFF0 put 16 in window 1 at offset FFF0 and 16 in window 2 at offset 0. In
    // segment mode the window at 0xFFFF0 has segment FFFF, and its second record, offset 0010,
    // lies past 1 MiB without needing a new window. The start address 0x12345 becomes segment 1234
    // and offset 0005 in a type 3 record, while linear mode writes a type 5 record with the whole
    // 32-bit address. An empty buffer yields not even an address record.
    const std::vector<ExactCase> cases = {
        {"linear window at 0x10", 0, 0x10, {1, 2, 3}, false, 0,
         ":020000040000FA\n:03001000010203E7\n:00000001FF\n"},
        {"a record that crosses 64 KiB is split at the window end", 0, 0x1FFF0, std::vector<std::uint8_t>(32, 0xAA),
         false, 0,
         ":020000040001F9\n:10FFF000" + Aa16 + "61\n:020000040002F8\n:10000000" + Aa16 + "50\n:00000001FF\n"},
        {"segment window past 0xFFFF0 stays one window", 1, 0xFFFF0, counting, false, 0,
         ":02000002FFFFFE\n:10000000000102030405060708090A0B0C0D0E0F78\n"
         ":10001000101112131415161718191A1B1C1D1E1F68\n:00000001FF\n"},
        {"segment start address", 1, 0, {}, true, 0x12345, ":0400000312340005AE\n:00000001FF\n"},
        {"linear start address", 0, 0, {}, true, 0x08000000, ":0400000508000000EF\n:00000001FF\n"},
        {"only an empty buffer", 0, 0x1234, {}, false, 0, ":00000001FF\n"},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        IntelHexOutFile writer("unused.hex", styleOf(c.mode, 16));
        writer.insertMemoryBuffer(kept(bufferOf(c.start, c.bytes)));
        // Without this call no start record is expected, only the end record after the data.
        if (c.hasStart) writer.setExecutionStartAddress(c.executionStart);
        EXPECT_EQ(c.expected, render(writer));
    }
}

TEST(IntelHexOutFile, WritesFillerForInvalidElementsAndPutsStartRecordBeforeEnd)
{
    // The arguments of an element are its value, its filler and its valid flag. The second element
    // is not valid, so 5A is written in place of 22, and the checksum is taken over the filler
    // too: 03 + 11 + 5A + 33 = A1, which gives 5F.
    Buffer::MemoryBuffer buffer(0, 3);
    buffer.fillMemory({Buffer::DataElement(0x11, 0x99, 1), Buffer::DataElement(0x22, 0x5A, 0),
                       Buffer::DataElement(0x33, 0x00, 1)},
                      0);
    IntelHexOutFile writer("unused.hex", styleOf(0, 16));
    writer.insertMemoryBuffer(buffer);
    writer.setExecutionStartAddress(0x08000000);
    EXPECT_EQ(":020000040000FA\n:03000000115A335F\n:0400000508000000EF\n:00000001FF\n", render(writer));
}

TEST(IntelHexOutFile, CutsSegmentWindowsAtParagraphs)
{
    KeptBuffers kept;
    // From 0x12345 the first window has segment 1234 and offset 5, which leaves 0x10000 - 5 =
    // 0xFFFB bytes. The next starts at 0x22340, a paragraph boundary, and takes a full 0x10000.
    // The last 5 bytes open a third window at 0x32340.
    const std::vector<std::uint8_t> bytes = randomBytes(0x20000, 7);
    // 65536 is 257 * 255 + 1, so records of 255 bytes do not fill a window evenly and must be cut
    // short at its end.
    IntelHexOutFile writer("unused.hex", styleOf(1, 255));
    writer.insertMemoryBuffer(kept(bufferOf(0x12345, bytes)));

    // Per window: its extended segment value, first record offset, bytes.
    struct Window {
        unsigned segment;
        unsigned firstOffset;
        std::size_t size;
    };
    std::vector<Window> windows;
    std::vector<std::uint8_t> written;
    for (const Record& record : parseRecords(render(writer))) {
        if (record.type == 2) {
            windows.push_back({record.data.at(0) * 256u + record.data.at(1), 0, 0});
        } else if (record.type == 0) {
            // Data ahead of the first address record would have no window to belong to, and back()
            // on an empty vector is undefined.
            ASSERT_FALSE(windows.empty());
            // A size of 0 marks a window that has had no data yet, so only its first data record
            // sets the offset.
            if (windows.back().size == 0) windows.back().firstOffset = record.offset;
            windows.back().size += record.count;
            written.insert(written.end(), record.data.begin(), record.data.end());
        }
    }
    ASSERT_EQ(3u, windows.size());
    EXPECT_EQ(0x1234u, windows[0].segment);
    EXPECT_EQ(0x0005u, windows[0].firstOffset);
    EXPECT_EQ(0xFFFBu, windows[0].size);
    EXPECT_EQ(0x2234u, windows[1].segment);
    EXPECT_EQ(0u, windows[1].firstOffset);
    EXPECT_EQ(0x10000u, windows[1].size);
    EXPECT_EQ(0x3234u, windows[2].segment);
    EXPECT_EQ(0u, windows[2].firstOffset);
    EXPECT_EQ(5u, windows[2].size);
    // The joined data must equal the source, which shows that no byte is lost or doubled at the
    // cuts.
    EXPECT_EQ(bytes, written);
}

TEST(IntelHexOutFile, ClampsTheRecordLengthAndSaysSoOnlyWithItsFlag)
{
    KeptBuffers kept;
    struct LengthCase {
        std::uint32_t given;
        std::uint32_t used;
        std::string message;
    };
    // The count field of a record is one byte, so 255 is the largest length and 256 the first to
    // be reduced. At the other end 0 is raised to 1.
    const std::vector<LengthCase> cases = {
        {0, 1,
         "IntelHexOutFile(Constructor-Operation). outputStyle.dataRecordLength was :0\n"
         "The allowed minimum have to be 1, so the value was reset to 1\n"},
        {1, 1, ""},
        {40, 40, ""},
        {255, 255, ""},
        {256, 255,
         "IntelHexOutFile(Constructor-Operation). outputStyle.dataRecordLength was :256\n"
         "The allowed maximum have to be 255, so the value was reset to 255\n"},
        {4294967295u, 255,
         "IntelHexOutFile(Constructor-Operation). outputStyle.dataRecordLength was :4294967295\n"
         "The allowed maximum have to be 255, so the value was reset to 255\n"},
    };
    const std::vector<std::uint8_t> bytes = randomBytes(600, 3);
    for (const LengthCase& c : cases) {
        for (const bool messages : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.given << (messages ? " with" : " without") << " messages");
            // Must exist before the writer, since the message is printed by the constructor. The
            // clamping happens with or without the flag; only the message depends on it.
            CoutCapture console;
            IntelHexOutFile writer("unused.hex", styleOf(0, c.given, messages));
            EXPECT_EQ(messages ? c.message : std::string(), console.text());
            EXPECT_EQ(c.used, writer.getOutputStyle().dataRecordLength);

            writer.insertMemoryBuffer(kept(bufferOf(0x100, bytes)));
            // The 600 bytes from 0x100 end well inside the first 64 KiB, so there is one address
            // record and the offsets run on without a break.
            const std::vector<Record> records = parseRecords(render(writer));
            std::size_t total = 0;
            // Skips the address record in front and the end record behind. With a length of 255
            // there are five records, and the loop sees 255, 255 and 90 bytes; only the last of
            // these may be short.
            for (std::size_t i = 1; i + 1 < records.size(); ++i) {
                const bool last = i + 2 == records.size();
                EXPECT_EQ(0u, records[i].type);
                if (!last) {
                    EXPECT_EQ(c.used, records[i].count);
                }
                EXPECT_EQ(0x100 + total, records[i].offset);
                total += records[i].count;
            }
            EXPECT_EQ(bytes.size(), total);
        }
    }
}

TEST(IntelHexOutFile, RefusesAWindowOutOfReachAndLeavesTheFileAsItWas)
{
    KeptBuffers kept;
    struct ReachCase {
        std::uint8_t mode;
        std::uint64_t start;
        std::uint64_t length;
        std::string message;  // the file name follows it
    };
    // The address in the message is the start of the first window out of reach, not that of the
    // buffer. The buffer at 0xF0000 fills segment F000 up to 0xFFFFF, and its second window would
    // start at 0x100000, which is 1048576. In linear mode 0xFFFFFFF0 + 0x10 gives 4294967296, one
    // past 32 bits.
    const std::vector<ReachCase> cases = {
        {1, 0xF0000, 0x20000,
         "IntelHexOutFile(setOffsetInformation-Operation). StartAddress int (1048576) is not addressable with\n"
         "SegmentAddressing. Nothing was written in file ("},
        {1, 0x100000, 1,
         "IntelHexOutFile(setOffsetInformation-Operation). StartAddress int (1048576) is not addressable with\n"
         "SegmentAddressing. Nothing was written in file ("},
        {0, 0xFFFFFFF0ull, 0x20,
         "IntelHexOutFile(setOffsetInformation-Operation). StartAddress int (4294967296) is not addressable with\n"
         "LinearAddressing. Nothing was written in file ("},
    };
    ScratchFolder folder;
    const std::string name = folder.file("kept.hex");
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.message);
        writeFile(name, "old contents");
        CoutCapture console;
        // Messages are switched off here, yet the refusal is still printed: the flag does not
        // cover it.
        IntelHexOutFile writer(name.c_str(), styleOf(c.mode, 16, false));
        // This buffer could be written by itself, so the unchanged file shows that one unreachable
        // window refuses the whole image.
        writer.insertMemoryBuffer(kept(bufferOf(0, {1, 2})));
        writer.insertMemoryBuffer(kept(bufferOf(c.start, std::vector<std::uint8_t>(c.length, 0x42))));
        // A refusal is reported on the console only. A caller that relies on exceptions will not
        // notice it, unlike a file that cannot be opened.
        EXPECT_NO_THROW(writer.writeFile());
        EXPECT_EQ(c.message + name + ")!\n", console.text());
        EXPECT_EQ("old contents", readFile(name));
    }
    // The last paragraph that segment addressing reaches still opens a window.
    CoutCapture console;
    IntelHexOutFile writer(name.c_str(), styleOf(1, 16));
    // 0xFFFFF splits into segment FFFF and offset 000F. It is the start of a window that must be
    // in reach, not its end.
    writer.insertMemoryBuffer(kept(bufferOf(0xFFFFF, {7})));
    EXPECT_EQ(":02000002FFFFFE\n:01000F0007E9\n:00000001FF\n", render(writer));
    EXPECT_EQ("", console.text());
}

TEST(IntelHexOutFile, WritesTheFileWithCarriageReturns)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("out.hex");
    IntelHexOutFile writer(name.c_str(), styleOf(0, 16));
    writer.insertMemoryBuffer(kept(bufferOf(0x10, {1, 2, 3})));
    writer.writeFile();
    EXPECT_EQ(":020000040000FA\r\n:03001000010203E7\r\n:00000001FF\r\n", readFile(name));
}

TEST(IntelHexOutFile, ThrowsWhenTheFileCannotBeOpened)
{
    ScratchFolder folder;
    const std::string name = folder.file("missing/out.hex");
    // The constructor stands outside the EXPECT_THROW: a bad path must surface in writeFile, when
    // the file is opened, and not earlier.
    IntelHexOutFile writer(name.c_str(), styleOf(0, 16));
    EXPECT_THROW(writer.writeFile(), Io::bad_open);
    IntelHexOutFile onFolder(folder.file("").c_str(), styleOf(0, 16));
    EXPECT_THROW(onFolder.writeFile(), Io::bad_open);
}

// Random images in both addressing modes and several record lengths, read
// back by three independent readers.
TEST(IntelHexOutFile, RoundTripsThroughIndependentReaders)
{
    KeptBuffers kept;
    struct Piece {
        std::uint64_t start;
        std::size_t size;
    };
    // Pieces in a scrambled order, one across a 64 KiB boundary, one that
    // ends where the next begins.
    const std::vector<Piece> pieces = {{0x2FFF0, 0x40}, {0x2345, 300}, {0x10000, 0x1000}, {0x11000, 17}, {0x5, 1}};
    ScratchFolder folder;
    const std::string python = QUARNEL_SYSTEM_PYTHON;
    const std::string oracle = std::string(QUARNEL_TEST_DATA) + "/../support/intelhex_image.py";
    std::uint32_t seed = 11;
    for (const std::uint8_t mode : {std::uint8_t{0}, std::uint8_t{1}}) {
        for (const std::uint32_t length : {1u, 16u, 33u, 255u}) {
            // The cast is needed because a std::uint8_t would be streamed as a character.
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " length " << length);
            const std::string name = folder.file("image.hex");
            std::map<std::uint64_t, std::uint8_t> expected;
            IntelHexOutFile writer(name.c_str(), styleOf(mode, length));
            for (const Piece& piece : pieces) {
                // The seed moves on for each piece, so the bytes differ between pieces and between
                // rounds, and a file left from the round before would not match.
                const std::vector<std::uint8_t> bytes = randomBytes(piece.size, ++seed);
                for (std::size_t i = 0; i < bytes.size(); ++i) expected[piece.start + i] = bytes[i];
                writer.insertMemoryBuffer(kept(bufferOf(piece.start, bytes)));
            }
            // 0x2345 reads back as EIP 2345 in linear mode and as CS 234, IP 5 in segment mode,
            // since 0x234 * 16 + 5 = 0x2345.
            writer.setExecutionStartAddress(0x2345);
            writer.writeFile();

            // The dense image from the lowest address, gaps as 0.
            const std::uint64_t low = expected.begin()->first;
            // The map is ordered by address, so its ends give the range: 0x5 to 0x3002F, or
            // 0x3002B bytes.
            std::string dense(expected.rbegin()->first - low + 1, '\0');
            for (const auto& entry : expected) dense[entry.first - low] = static_cast<char>(entry.second);

            const std::string report =
                capture(python + " " + oracle + " " + name + " " + folder.file("intelhex.bin"));
            // The ranges are half open: 0x2345 + 300 = 0x2471, and the two touching pieces appear
            // as one, 10000-11011.
            EXPECT_NE(std::string::npos, report.find("segments 5-6 2345-2471 10000-11011 2fff0-30030\n")) << report;
            EXPECT_NE(std::string::npos,
                      report.find(mode == 0 ? "start EIP=2345\n" : "start CS=234 IP=5\n")) << report;
            // Compared inside EXPECT_TRUE so that a mismatch does not print both images, nearly
            // 200 KB each.
            EXPECT_TRUE(readFile(folder.file("intelhex.bin")) == dense);

            // The raw binary output of objcopy also starts at the lowest address and has zeros in
            // the gaps, so the same dense image serves for it.
            ASSERT_EQ(0, run("objcopy -I ihex -O binary " + name + " " + folder.file("objcopy.bin")));
            EXPECT_TRUE(readFile(folder.file("objcopy.bin")) == dense);

            writeFile(folder.file("dense.bin"), dense);
            // The gaps have to be filled with 0 on the Intel side, as the dense file holds real
            // zeros there. The end of the fill range is exclusive, and the offset moves the
            // binary, which starts at 0, up to the lowest address.
            EXPECT_EQ(0, run("srec_cmp " + name + " -Intel -fill 0 " + hexNumber(low) + " " +
                             hexNumber(low + dense.size()) + " " + folder.file("dense.bin") + " -Binary -offset " +
                             hexNumber(low)));
        }
    }
}

TEST(IntelHexOutFile, RoundTripsHighLinearAddressesThroughSrecord)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("high.hex");
    const std::vector<std::uint8_t> bytes = randomBytes(0x30000, 5);
    // The image ends at 0xFFFF8000, just below the 32-bit limit, and covers four linear windows:
    // half of FFFC, all of FFFD and FFFE, and half of FFFF.
    const std::uint64_t start = 0xFFFC8000ull;
    IntelHexOutFile writer(name.c_str(), styleOf(0, 32));
    writer.insertMemoryBuffer(kept(bufferOf(start, bytes)));
    writer.writeFile();
    writeFile(folder.file("ref.bin"), asString(bytes));
    // The image has no gaps, so no fill is needed, only the offset.
    EXPECT_EQ(0, run("srec_cmp " + name + " -Intel " + folder.file("ref.bin") + " -Binary -offset " +
                     hexNumber(start)));
    const std::string info = capture("srec_info " + name + " -Intel");
    // srec_info prints the last address itself: 0xFFFC8000 + 0x30000 - 1 = 0xFFFF7FFF. A single
    // range shows that the window changes left no hole.
    EXPECT_NE(std::string::npos, info.find("FFFC8000 - FFFF7FFF")) << info;
}
