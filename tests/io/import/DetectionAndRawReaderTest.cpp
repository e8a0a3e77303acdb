/*
 * Scratch files with known contents are read through the detecting, Intel HEX and raw binary
 * readers, and the resulting format, addresses, bytes and printed messages are compared with fixed
 * expectations. Most tests walk a table of cases: the file goes to disk, a reader is built on it,
 * and an image is fetched with getMemory or an existing buffer is filled with fillMemoryBuffer.
 * Messages are compared as whole texts, so a change of wording or of the order in which the reader
 * and MemoryBuffer report fails here. The two calls differ at the upper end of the data: getMemory
 * may run past it, while fillMemoryBuffer refuses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "io/Exceptions.h"
#include "io/import/GenericInFile.h"
#include "io/import/IntelHexInFile.h"
#include "io/import/MotorolaS_InFile.h"
#include "io/import/RawBinaryInFile.h"
#include "support/ReaderTestSupport.h"

namespace {

using Io::Import::GenericInFile;
using ReaderTest::captured;
using ReaderTest::ScratchFile;
using ReaderTest::validBytes;
using Bytes = std::map<std::uint64_t, unsigned>;

TEST(GenericInFile, DetectsTheFormatFromTheFirstCharacterOfEachLine)
{
    struct Case {
        std::string text;
        GenericInFile::InputFormat format;
    };
    // The rules the table pins: ':' and 'S' vote and the last vote wins, empty lines and lines
    // beginning with '/' or NUL do not vote, and without any vote the result is RawBinary. In
    // "S9030000FC\n:00000001FF" the second line therefore gives IntelHex, even without a line end.
    // Texts holding NUL pass their length, 6 or 9, because a plain literal would be cut at the
    // first NUL.
    const Case cases[] = {
        {"", GenericInFile::RawBinary},
        {"\n\n// only comments\n/x\n", GenericInFile::RawBinary},
        {":00000001FF\n", GenericInFile::IntelHex},
        {"\n// c\n:0100000055AA\n\n/\n:00000001FF\n", GenericInFile::IntelHex},
        {"S9030000FC\n", GenericInFile::MotorolaS},
        {" :00000001FF\n", GenericInFile::RawBinary},
        {"s9030000FC\n", GenericInFile::RawBinary},
        {"x\n:00000001FF\n", GenericInFile::RawBinary},
        {":00000001FF\nx\n", GenericInFile::RawBinary},  // any other first character settles it
        {":0100000055AA\n:00000001FF\nS9030000FC\n", GenericInFile::MotorolaS},  // the last such line decides
        {"S9030000FC\n:00000001FF", GenericInFile::IntelHex},
        {std::string("\0a\n\0b\n", 6), GenericInFile::RawBinary},
        {std::string("\0a\n:x\n/\n\0", 9), GenericInFile::IntelHex},
        {"\x1A:00000001FF\n", GenericInFile::RawBinary},  // Ctrl-Z first: no lines at all
        {":00000001FF\n\x1Ajunk\n", GenericInFile::IntelHex},
        {"\r\n:00000001FF\r\n", GenericInFile::IntelHex},  // CR LF is an empty line
        {"\r:00000001FF\n", GenericInFile::RawBinary},      // a lone CR is a character
        // Lines of only blanks, tabs and CRs at the end do not vote; anywhere
        // else such a line settles it as any other first character.
        {":00000001FF\n  \n", GenericInFile::IntelHex},
        {":00000001FF\r\n\t \r\n\r\r\n \r", GenericInFile::IntelHex},
        {"S9030000FC\n\t\n", GenericInFile::MotorolaS},
        {":00000001FF\n \n:00000001FF\n", GenericInFile::RawBinary},
        {":00000001FF\n  x\n", GenericInFile::RawBinary},
        {":00000001FF\n \x1A" "x\n", GenericInFile::IntelHex},
        {"  \n\t\n", GenericInFile::RawBinary},  // no votes at all
    };
    for (const Case& c : cases) {
        ScratchFile file(c.text);
        // Detection is checked on its own and again through the constructor, since both must
        // settle on the same format.
        EXPECT_EQ(GenericInFile::detectInputFormat(file.path.c_str()), c.format) << '"' << c.text << '"';
        std::unique_ptr<GenericInFile> reader;
        // The output is dropped: several texts are not well-formed files of the detected format,
        // and only the format matters here.
        captured([&] { reader.reset(new GenericInFile(file.path.c_str())); });
        EXPECT_EQ(reader->getInputFormat(), c.format);
    }
}

TEST(GenericInFile, ForwardsToTheChosenReader)
{
    // The type 05 record carries the execution start address 0x00001234 and no data, so the lowest
    // address is 0x100 and the length 2, both from the second record alone.
    ScratchFile hex(":0400000500001234B1\n:020100001122CA\n:00000001FF\n");
    GenericInFile detected(hex.path.c_str());
    EXPECT_EQ(detected.getStartAddress(), 0x100u);
    EXPECT_EQ(detected.getDataLength(), 2u);
    EXPECT_TRUE(detected.hasExecutionStartAddress());
    EXPECT_EQ(detected.getExecutionStartAddress(), 0x1234u);
    EXPECT_EQ(validBytes(detected.getMemory()), (Bytes{{0x100, 0x11}, {0x101, 0x22}}));

    // Forced to raw, the same file is served as its 48 characters from address 0, line ends
    // included, and the type 05 record is just text, so there is no execution start address.
    GenericInFile raw(hex.path.c_str(), GenericInFile::ForceRawBinary());
    EXPECT_EQ(raw.getInputFormat(), GenericInFile::RawBinary);
    EXPECT_EQ(raw.getStartAddress(), 0u);
    EXPECT_EQ(raw.getDataLength(), hex.read().size());
    EXPECT_FALSE(raw.hasExecutionStartAddress());
}

TEST(GenericInFile, DetectionRefusesWhatCannotBeReadTwice)
{
    EXPECT_THROW(GenericInFile("no_such_folder/f.hex"), Io::bad_open);
    EXPECT_THROW(GenericInFile("."), Io::bad_open);
    EXPECT_THROW(GenericInFile("/dev/null"), Io::bad_open);
    // The process id in the name keeps test runs in the same folder from meeting on one pipe.
    const std::string fifo = "detection_" + std::to_string(::getpid()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing ever writes to this pipe, so a reader that opened it in the ordinary blocking way
    // would hang the test instead of failing it.
    EXPECT_THROW(GenericInFile(fifo.c_str()), Io::bad_open);
    std::remove(fifo.c_str());
    // With the format given there is no detection pass, so a device that detection refuses is
    // accepted; a directory still is not.
    EXPECT_NO_THROW(GenericInFile("/dev/null", GenericInFile::ForceRawBinary()));
    EXPECT_THROW(GenericInFile(".", GenericInFile::ForceRawBinary()), Io::bad_open);
}

// Here maxAddress is the address of the last byte, 18 for 0x12, while the range messages give the
// end as one past it, 19.
const std::string hexInformation =
    "Information about current IntelHexInFile Object\ndataLength: (int)3\nminAddress: (int)16\nmaxAddress: (int)18\n";

TEST(IntelHexInFile, RangeReadsFollowTheSharedRules)
{
    // Bytes AA BB CC at 0x10 to 0x12.
    ScratchFile file(":03001000AABBCCBC\n:00000001FF\n");
    Io::Import::IntelHexInFile reader(file.path.c_str());
    struct Case {
        std::uint64_t start, length;
        std::uint64_t resultStart, resultLength;
        Bytes bytes;
        std::string output;
    };
    // Only the lower bound is the reader's own check: 0xF with length 2 starts below 16 and comes
    // back as an empty buffer at address 0, not at the address asked for. The last two requests
    // start above 16, so they get past that check and MemoryBuffer turns them down, once when
    // constructed and once when filled; the start address survives and the length becomes 0. In
    // the last one 0xFFFFFFFFFFFFFFF0 + 0x20 would wrap round to 0x10.
    const Case cases[] = {
        {0x10, 3, 0x10, 3, {{0x10, 0xAA}, {0x11, 0xBB}, {0x12, 0xCC}}, ""},
        {0x11, 4, 0x11, 4, {{0x11, 0xBB}, {0x12, 0xCC}}, ""},  // no upper bound
        {0x40, 2, 0x40, 2, {}, ""},
        {5, 0, 5, 0, {}, ""},  // length 0 even below the data
        {0xF, 2, 0, 0, {},
         "IntelHexInFile(getMemory-Operation). The requested extraction range from int address [15 to 17] was out of "
         "range. Empty buffer was returned.\n  Possible max range could be from int [16 to 19].\n" + hexInformation},
        {0x10, 0xFFFFFFFF, 0x10, 0, {},
         "MemoryBuffer(Constructor-Operation). The dataLength was bigger than MAX_ALLOWED_MEMORY_BUFFER_SIZE "
         "int(0xffffffff).\n  An empty Memorybuffer was created!\n"
         "MemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0xffffffff) are too many.\n  Nothing was filled!\n"},
        {0xFFFFFFFFFFFFFFF0ull, 0x20, 0xFFFFFFFFFFFFFFF0ull, 0, {},
         "MemoryBuffer(Constructor-Operation). The sum of startAddress + dataLength are not addressable.\n  Nothing was "
         "filled!\nMemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0x20) are too many.\n  Nothing was "
         "filled!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Buffer::MemoryBuffer image;
        const std::string output = captured([&] { image = reader.getMemory(c.start, c.length); });
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(image.getStartAddress(), c.resultStart);
        EXPECT_EQ(image.getDataLength(), c.resultLength);
        EXPECT_EQ(validBytes(image), c.bytes);
        for (const Buffer::DataElement& element : image.dataElementsRef()) {
            EXPECT_EQ(element.filler, 0);
            // Addresses beyond the file's bytes, such as 0x13 and 0x14 of the second case, must
            // look like fresh elements.
            if (!element.valid) {
                EXPECT_EQ(element.data, 0);
            }
        }
    }
}

TEST(IntelHexInFile, FillsOnlyTargetsInsideTheData)
{
    ScratchFile file(":03001000AABBCCBC\n:00000001FF\n");
    Io::Import::IntelHexInFile reader(file.path.c_str());
    const std::string refusal = "IntelHexInFile(fillMemoryBuffer-Operation). The requested extraction range from int address [";
    struct Case {
        std::uint64_t start, length;
        std::string output;
    };
    // Both bounds count for a fill: 15 to 19 starts too low and 16 to 20 ends one past the limit
    // of 19. A target of length 0 inside the range passes the reader's check, and the message then
    // comes from MemoryBuffer.
    const Case cases[] = {
        {0x10, 3, ""},
        {0x11, 1, ""},
        {0xF, 4, refusal + "15 to 19] was out of range. Nothing was filled\n  Possible max range could be from int [16 to 19].\n" + hexInformation},
        {0x10, 4, refusal + "16 to 20] was out of range. Nothing was filled\n  Possible max range could be from int [16 to 19].\n" + hexInformation},
        {0x11, 0, "MemoryBuffer(fillMemory-Operation). dataPattern was empty, so nothing is filled\n  Nothing was filled!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Buffer::MemoryBuffer target(c.start, c.length);
        // The arguments of DataElement are data, filler and valid flag. This fill stays outside
        // captured, so anything it prints for the target of length 0 does not enter the
        // comparison.
        target.fillMemory({Buffer::DataElement(0, 0x77, 0)}, c.start, c.length);
        const std::string output = captured([&] { reader.fillMemoryBuffer(target); });
        EXPECT_EQ(output, c.output);
        for (std::uint64_t i = 0; i < c.length; ++i) {
            const Buffer::DataElement& element = target.dataElementsRef()[i];
            if (c.output.empty()) {
                // A filled address keeps its filler; every address here holds a file byte.
                EXPECT_EQ(element.valid, 1);
                EXPECT_EQ(element.filler, 0x77);
            } else {
                // A refusal is all or nothing: the target at 0xF covers 0x10 to 0x12 as well, yet
                // none of these may become valid.
                EXPECT_EQ(element.valid, 0);
            }
        }
    }

    // Addresses without a file byte keep data and flag and get filler 0.
    ScratchFile gap(":0100100011DE\n:0100120033BA\n:00000001FF\n");
    Io::Import::IntelHexInFile gapped(gap.path.c_str());
    Buffer::MemoryBuffer target(0x10, 3);
    // The order matters: the first fill sets the filler 0x77 with elements that are not valid, the
    // second puts valid data 0x99 over it and leaves the filler alone, as elements[0] shows at the
    // end.
    target.fillMemory({Buffer::DataElement(0, 0x77, 0)}, 0x10, 3);
    target.fillMemory({Buffer::DataElement(0x99, 0, 1)}, 0x10, 3);
    EXPECT_EQ(captured([&] { gapped.fillMemoryBuffer(target); }), "");
    const auto& elements = target.dataElementsRef();
    EXPECT_EQ(elements[0].data, 0x11);
    EXPECT_EQ(elements[0].filler, 0x77);
    EXPECT_EQ(elements[1].data, 0x99);
    EXPECT_EQ(elements[1].valid, 1);
    EXPECT_EQ(elements[1].filler, 0);
    EXPECT_EQ(elements[2].data, 0x33);
}

TEST(IntelHexInFile, AreasListRunsAndSplitAtRepeats)
{
    // 0x10 to 0x12, then 0x11 again, then 0x20.
    ScratchFile file(":03001000AABBCCBC\n:010011005599\n:010020006679\n:00000001FF\n");
    Io::Import::IntelHexInFile reader(file.path.c_str());
    // In address order the bytes lie at 10, 11, 11, 12 and 20 (hex). The repeated 11 starts a new
    // area just as a gap does, which gives 10 to 11, 11 to 12, and 20.
    const std::deque<Buffer::MemoryArea> areas = reader.getMemoryAreas();
    ASSERT_EQ(areas.size(), 3u);
    const std::pair<std::uint64_t, std::uint64_t> expected[] = {{0x10, 2}, {0x11, 2}, {0x20, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(areas[i].startAddress, expected[i].first);
        EXPECT_EQ(areas[i].dataLength, expected[i].second);
    }
    EXPECT_EQ(validBytes(reader.getMemory(0x11, 1)), (Bytes{{0x11, 0x55}}));  // the later record wins

    ScratchFile empty(":00000001FF\n");
    EXPECT_TRUE(Io::Import::IntelHexInFile(empty.path.c_str()).getMemoryAreas().empty());
}

TEST(RawBinaryInFile, ServesTheFileFromAddressZero)
{
    ScratchFile file("\xAA\xBB\xCC");
    Io::Import::RawBinaryInFile reader(file.path.c_str());
    EXPECT_EQ(reader.getStartAddress(), 0u);
    EXPECT_EQ(reader.getDataLength(), 3u);
    EXPECT_FALSE(reader.hasExecutionStartAddress());
    // The address reads as 0 when there is none, so callers must ask hasExecutionStartAddress to
    // tell that from a real address 0.
    EXPECT_EQ(reader.getExecutionStartAddress(), 0u);
    ASSERT_EQ(reader.getMemoryAreas().size(), 1u);
    EXPECT_EQ(reader.getMemoryAreas()[0].dataLength, 3u);

    struct Case {
        std::uint64_t start, length;
        Bytes bytes;
    };
    // Raw reads past the end are silent: 1 with length 4 gives four elements, of which only those
    // at 1 and 2 are valid.
    const Case cases[] = {
        {0, 3, {{0, 0xAA}, {1, 0xBB}, {2, 0xCC}}},
        {1, 4, {{1, 0xBB}, {2, 0xCC}}},
        {10, 2, {}},
        {7, 0, {}},
    };
    for (const Case& c : cases) {
        Buffer::MemoryBuffer image;
        EXPECT_EQ(captured([&] { image = reader.getMemory(c.start, c.length); }), "");
        EXPECT_EQ(image.getStartAddress(), c.start);
        EXPECT_EQ(image.getDataLength(), c.length);
        EXPECT_EQ(validBytes(image), c.bytes);
    }

    Buffer::MemoryBuffer inside(1, 2);
    EXPECT_EQ(captured([&] { reader.fillMemoryBuffer(inside); }), "");
    EXPECT_EQ(validBytes(inside), (Bytes{{1, 0xBB}, {2, 0xCC}}));

    // The target ends at 4, past the limit of 3, so even address 2, which the file does hold, is
    // left unfilled.
    Buffer::MemoryBuffer outside(2, 2);
    EXPECT_EQ(captured([&] { reader.fillMemoryBuffer(outside); }),
              "  Possible max range could be from int [0 to 3].\n"
              "Information about current RawBinaryInFile Object\ndataLength: (int)3\nminAddress: (int)0\nmaxAddress: (int)3\n");
    EXPECT_TRUE(validBytes(outside).empty());
}

// Large files are applied to the image in stretches side by side; every
// address must still get its own byte, at any start and length.
TEST(RawBinaryInFile, BuildsLargeImagesByteForByte)
{
    std::string contents(3 * (std::size_t{1} << 20) + 12345, '\0');
    // The fixed seed gives the same bytes in every run. The top byte is used because the low byte
    // of this generator repeats every 256 steps, and data shifted by a whole stretch would then
    // look right.
    std::uint32_t state = 7;
    for (char& c : contents) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    ScratchFile file(contents);
    Io::Import::RawBinaryInFile reader(file.path.c_str());
    struct Case {
        std::uint64_t start, length;
    };
    // The second range runs from 3 below 1 MiB to 4 past 3 MiB, so neither end falls on a round
    // boundary. The third begins 100 bytes before the end of the file, so its last 200 elements
    // must not be valid.
    for (const Case c : {Case{0, contents.size()}, Case{(std::uint64_t{1} << 20) - 3, 2 * (std::uint64_t{1} << 20) + 7},
                         Case{contents.size() - 100, 300}}) {
        SCOPED_TRACE(c.start);
        const Buffer::MemoryBuffer image = reader.getMemory(c.start, c.length);
        const std::vector<Buffer::DataElement>& elements = image.dataElementsRef();
        ASSERT_EQ(elements.size(), c.length);
        // Mismatches are counted and checked once, so a shifted image gives one failure instead of
        // millions.
        std::size_t wrong = 0;
        for (std::uint64_t i = 0; i < c.length; ++i) {
            const std::uint64_t address = c.start + i;
            const bool inFile = address < contents.size();
            const Buffer::DataElement& e = elements[i];
            // The cast is needed where char is signed: a byte 0xCC would otherwise compare as -52
            // with 204.
            if (inFile ? (e.valid != 1 || e.data != static_cast<std::uint8_t>(contents[address])) : e.valid != 0) {
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
    // Starting at 5 makes indexes in the buffer differ from offsets in the file, so index 1 MiB -
    // 5 must hold the byte at offset 1 MiB.
    Buffer::MemoryBuffer inside(5, contents.size() - 5);
    reader.fillMemoryBuffer(inside);
    EXPECT_EQ(inside.dataElementsRef().back().data, static_cast<std::uint8_t>(contents.back()));
    EXPECT_EQ(inside.dataElementsRef()[(std::size_t{1} << 20) - 5].data,
              static_cast<std::uint8_t>(contents[std::size_t{1} << 20]));
}

TEST(RawBinaryInFile, EmptyFile)
{
    ScratchFile file("");
    Io::Import::RawBinaryInFile reader(file.path.c_str());
    EXPECT_EQ(reader.getDataLength(), 0u);
    const Buffer::MemoryBuffer image = reader.getMemory();
    EXPECT_EQ(image.getStartAddress(), 0u);
    EXPECT_EQ(image.getDataLength(), 0u);
    // An empty raw file still has one area, of length 0, whereas an Intel HEX file without data
    // records has none.
    ASSERT_EQ(reader.getMemoryAreas().size(), 1u);
    EXPECT_EQ(reader.getMemoryAreas()[0].startAddress, 0u);
    EXPECT_EQ(reader.getMemoryAreas()[0].dataLength, 0u);
}

}  // namespace
