// The record readers take their text in blocks of whole lines, and the
// Intel HEX reader parses each block in slices side by side while the format
// is detected: lines, line ends and Ctrl-Z on the seams, records that set
// the base address for the slices after them, and the messages, which name
// the first bad record of the file, must come out as reading the text whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "io/TextInFile.h"
#include "io/TextLines.h"
#include "io/import/GenericInFile.h"
#include "io/import/IntelHexInFile.h"
#include "io/import/MotorolaS_InFile.h"
#include "support/ReaderTestSupport.h"

namespace {

using Io::Import::GenericInFile;
using Io::Import::IntelHexInFile;
using ReaderTest::captured;
using ReaderTest::ScratchFile;

TEST(TextInFile, LineBlocksGiveTheLinesOfTheDecodedText)
{
    const std::string texts[] = {
        "",          "\x1A" "abc\n",   "a\r\nb\n",        "a\r\r\nb",     "\r\n\r\n",        "x\r",
        "ab\x1A" "cd\n", "line\n\nlast", "a\rb\r\n\rc", "one\r\n" "two\r" "\x1A", "\n", "longer line\r\nz\r\n",
    };
    for (const std::string& text : texts) {
        ScratchFile file(text);
        const Io::TextInFile whole(file.path.c_str());
        for (std::size_t blockSize : {1u, 2u, 3u, 5u, 7u, 64u}) {
            SCOPED_TRACE("block size " + std::to_string(blockSize) + ", text of " + std::to_string(text.size()));
            std::vector<std::string> lines;
            std::string joined;
            bool lastEndedLine = true;
            const bool anyText = Io::TextInFile::readLineBlocks(file.path, blockSize, [&](std::string_view block) {
                EXPECT_TRUE(lastEndedLine) << "a block other than the last ends inside a line";
                lastEndedLine = !block.empty() && block.back() == '\n';
                joined.append(block);
                Io::TextLines split(block, Io::TextLines::FileForm());
                std::string_view line;
                while (split.next(line)) lines.emplace_back(line);
                return true;
            });
            EXPECT_EQ(anyText, !Io::TextInFile::readText(file.path).empty());
            EXPECT_EQ(joined, text.substr(0, text.find('\x1A')));
            EXPECT_EQ(lines, std::vector<std::string>(whole.lines.begin(), whole.lines.end()));
        }
    }
}

// The blocks of a text as readLineBlocks hands them over, joined, after
// checking that every block but the last ends a line.
std::string joinedBlocks(const std::string& path, std::size_t blockSize)
{
    std::string joined;
    bool lastEndedLine = true;
    Io::TextInFile::readLineBlocks(path, blockSize, [&](std::string_view block) {
        EXPECT_TRUE(lastEndedLine) << "a block other than the last ends inside a line";
        lastEndedLine = !block.empty() && block.back() == '\n';
        joined.append(block);
        return true;
    });
    return joined;
}

// Large blocks of a regular file are read by several cores, each a share of
// the block; a pipe is read as a stream. Either way the text comes whole, in
// order, where the shares and blocks meet inside lines and at a Ctrl-Z.
TEST(TextInFile, LargeBlocksComeWholeFromFilesAndPipes)
{
    std::string text;
    for (int i = 0; text.size() < (std::size_t{9} << 20) + 77; ++i) {
        text += "record " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x') + "\r\n";
    }
    const std::string withEnd = text.substr(0, text.size() - 1000) + "\x1A" + "after the end\n";
    for (const std::string* contents : {&std::as_const(text), &withEnd}) {
        ScratchFile file(*contents);
        const std::string expected = contents->substr(0, contents->find('\x1A'));
        for (std::size_t blockSize : {std::size_t{3} << 20, (std::size_t{8} << 20) + 3, std::size_t{16} << 20}) {
            SCOPED_TRACE("block size " + std::to_string(blockSize));
            EXPECT_EQ(joinedBlocks(file.path, blockSize), expected);
        }
    }

    const std::string fifo = "block_reading_" + std::to_string(::getpid()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        out << text;
    });
    const std::string joined = joinedBlocks(fifo, std::size_t{3} << 20);
    writer.join();
    std::remove(fifo.c_str());
    EXPECT_EQ(joined, text);
}

// An Intel HEX text of `records` 16-byte data records with an extended
// linear address record before every 64 KiB, from address 0x20000; the
// bytes follow from the address. `lineEnd` ends every line.
struct HexFile {
    std::string text;
    std::vector<unsigned char> bytes;  // from address 0x20000 on
};

std::string hexRecord(unsigned type, unsigned address, const std::vector<unsigned char>& data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::vector<unsigned char> body = {static_cast<unsigned char>(data.size()), static_cast<unsigned char>(address >> 8),
                                       static_cast<unsigned char>(address), static_cast<unsigned char>(type)};
    body.insert(body.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (unsigned char byte : body) sum += byte;
    body.push_back(static_cast<unsigned char>(0x100 - (sum & 0xFF)));
    std::string line = ":";
    for (unsigned char byte : body) {
        line += digits[byte >> 4];
        line += digits[byte & 0xF];
    }
    return line;
}

HexFile makeHexFile(std::size_t records, const std::string& lineEnd)
{
    HexFile file;
    file.text.reserve(records * (44 + lineEnd.size()));
    for (std::size_t r = 0; r < records; ++r) {
        const std::uint64_t address = 0x20000 + 16 * r;
        if (address % 0x10000 == 0) {
            file.text += hexRecord(4, 0, {static_cast<unsigned char>(address >> 24), static_cast<unsigned char>(address >> 16)}) + lineEnd;
        }
        std::vector<unsigned char> data(16);
        for (unsigned i = 0; i < 16; ++i) {
            data[i] = static_cast<unsigned char>((address + i) * 7 + ((address + i) >> 9));
            file.bytes.push_back(data[i]);
        }
        file.text += hexRecord(0, static_cast<unsigned>(address & 0xFFFF), data) + lineEnd;
    }
    return file;
}

// Enough records for three blocks, each cut into slices.
constexpr std::size_t manyRecords = 3 * IntelHexInFile::BlockSize / 44 + 1000;

void expectImage(Io::Import::QuarnelImportApi& reader, const std::vector<unsigned char>& bytes)
{
    ASSERT_EQ(reader.getStartAddress(), 0x20000u);
    ASSERT_EQ(reader.getDataLength(), bytes.size());
    const Buffer::MemoryBuffer image = reader.getMemory();
    const auto& elements = image.dataElementsRef();
    ASSERT_EQ(elements.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_TRUE(elements[i].valid == 1 && elements[i].data == bytes[i]) << "address " << 0x20000 + i;
    }
}

TEST(IntelHexInFile, BlocksAndSlicesReadAsTheWholeText)
{
    struct Case {
        const char* name;
        std::string lineEnd;
        std::string tail;
    };
    const Case cases[] = {
        {"LF", "\n", ":00000001FF\n"},
        {"CR LF, blank lines after the end", "\r\n", ":00000001FF\r\n\r\n  \t\r\n"},
        {"Ctrl-Z after the end", "\r\n", ":00000001FF\r\n\x1A" "anything\n"},
        {"no line end at all after the end", "\n", ":00000001FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HexFile hex = makeHexFile(manyRecords, c.lineEnd);
        ScratchFile file(hex.text + c.tail);
        std::unique_ptr<GenericInFile> reader;
        EXPECT_EQ(captured([&] { reader.reset(new GenericInFile(file.path.c_str())); }), "");
        EXPECT_EQ(reader->getInputFormat(), GenericInFile::IntelHex);
        expectImage(*reader, hex.bytes);
    }
}

TEST(IntelHexInFile, TheFirstBadRecordOfTheFileIsNamed)
{
    HexFile hex = makeHexFile(manyRecords, "\r\n");
    // Two records of bad checksums, in the second and third blocks; the
    // first of them is the one reported, and no data is kept.
    const std::size_t firstBad = hex.text.find('\n', IntelHexInFile::BlockSize + 12345) + 1;
    const std::size_t secondBad = hex.text.find('\n', 2 * IntelHexInFile::BlockSize + 777) + 1;
    for (std::size_t at : {firstBad, secondBad}) hex.text[at + 41] = hex.text[at + 41] == '0' ? '1' : '0';
    const std::string badLine = hex.text.substr(firstBad, hex.text.find('\r', firstBad) - firstBad);
    ASSERT_EQ(badLine.size(), 43u);

    ScratchFile file(hex.text + ":00000001FF\r\n");
    std::unique_ptr<GenericInFile> reader;
    EXPECT_EQ(captured([&] { reader.reset(new GenericInFile(file.path.c_str())); }),
              "file: " + file.path + " line: " + badLine +
                  " contains logical error. Please check line for Crc or Address/Type conflicts. Execution aboarded. "
                  "The file was not parsed.\n");
    EXPECT_EQ(reader->getDataLength(), 0u);

    // Without the end line the file is not parsed at all, and only that is said.
    ScratchFile noEnd(hex.text);
    std::unique_ptr<IntelHexInFile> unended;
    EXPECT_EQ(captured([&] { unended.reset(new IntelHexInFile(noEnd.path.c_str())); }),
              "file: " + noEnd.path +
                  " has no intel format (last line mismatched). Execution aboarded. The file was not parsed.\n");
    EXPECT_EQ(unended->getDataLength(), 0u);
    EXPECT_FALSE(unended->hasExecutionStartAddress());
}

bool sameElements(const Buffer::MemoryBuffer& a, const Buffer::MemoryBuffer& b)
{
    if (a.getStartAddress() != b.getStartAddress() || a.getDataLength() != b.getDataLength()) return false;
    for (std::size_t i = 0; i < a.dataElementsRef().size(); ++i) {
        const Buffer::DataElement& x = a.dataElementsRef()[i];
        const Buffer::DataElement& y = b.dataElementsRef()[i];
        if (x.data != y.data || x.filler != y.filler || x.valid != y.valid) return false;
    }
    return true;
}

TEST(IntelHexInFile, KeptRangeCuttingRecordsServesThatRange)
{
    const HexFile hex = makeHexFile(manyRecords, "\n");
    ScratchFile file(hex.text + ":00000001FF\n");
    // From the middle of one record to the middle of another, some blocks apart.
    const std::uint64_t first = 0x20000 + 16 * 200000 + 5;
    const std::uint64_t last = 0x20000 + 16 * 400000 + 9;
    IntelHexInFile whole(file.path.c_str());
    IntelHexInFile kept(file.path.c_str(), Io::Import::KeptAddresses{first, last});
    EXPECT_EQ(kept.getStartAddress(), whole.getStartAddress());
    EXPECT_EQ(kept.getDataLength(), whole.getDataLength());
    const Buffer::MemoryBuffer expected = whole.getMemory(first, last - first + 1);
    for (const Buffer::DataElement& element : expected.dataElementsRef()) ASSERT_EQ(element.valid, 1);
    EXPECT_TRUE(sameElements(kept.getMemory(first, last - first + 1), expected));
    EXPECT_TRUE(sameElements(kept.takeWindow(first, last - first + 1), expected));
}

// A file that begins as Intel HEX is read while it is detected; where a line
// further on makes it another format, that format's reader gives the result
// and the messages, and the Intel HEX reading leaves no trace.
TEST(GenericInFile, FileBeginningAsIntelHexTakesTheFormatOfTheWholeFile)
{
    const HexFile hex = makeHexFile(manyRecords / 3, "\n");
    struct Case {
        const char* name;
        std::string tail;
        GenericInFile::InputFormat format;
    };
    const Case cases[] = {
        {"an S-record last", ":00000001FF\nS9030000FC\n", GenericInFile::MotorolaS},
        {"a raw line", "x\n:00000001FF\n", GenericInFile::RawBinary},
        {"a bad record and a raw line", ":0400000001\nabc\n:00000001FF\n", GenericInFile::RawBinary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFile file(hex.text + c.tail);
        std::unique_ptr<GenericInFile> reader;
        const std::string output = captured([&] { reader.reset(new GenericInFile(file.path.c_str())); });
        EXPECT_EQ(reader->getInputFormat(), c.format);
        if (c.format == GenericInFile::MotorolaS) {
            std::unique_ptr<Io::Import::MotorolaS_InFile> direct;
            EXPECT_EQ(output, captured([&] { direct.reset(new Io::Import::MotorolaS_InFile(file.path.c_str())); }));
            EXPECT_EQ(reader->getDataLength(), direct->getDataLength());
        } else {
            EXPECT_EQ(output, "");
            EXPECT_EQ(reader->getDataLength(), hex.text.size() + c.tail.size());
        }
    }
}

}  // namespace
