// Files of many megabytes are rendered in pieces on several threads and
// written as they are rendered. Each case here is compared byte for byte
// with a plain record-by-record rendering of the format's rules, over
// layouts that put piece, window and count-record boundaries in awkward
// places, both as one text and as the file written in pieces.

#include <gtest/gtest.h>

#include <cstdio>

#include "support/ExportTestSupport.h"
#include "io/export/IntelHexOutFile.h"
#include "io/export/MotorolaS_OutFile.h"
#include "io/export/TextBlocks.h"

using namespace ExportTest;

namespace {

struct Layout {
    std::uint64_t start;
    std::size_t size;
};

// A buffer of random bytes in which about one element in five is not
// valid and is written with its own random filler.
Buffer::MemoryBuffer mixedBuffer(const Layout& layout, std::uint32_t seed, std::vector<std::uint8_t>& values)
{
    const std::vector<std::uint8_t> random = randomBytes(3 * layout.size, seed);
    std::vector<Buffer::DataElement> pattern;
    values.clear();
    for (std::size_t i = 0; i < layout.size; ++i) {
        const bool valid = random[3 * i + 2] % 5 != 0;
        pattern.emplace_back(random[3 * i], random[3 * i + 1], valid ? 1 : 0);
        values.push_back(valid ? random[3 * i] : random[3 * i + 1]);
    }
    Buffer::MemoryBuffer buffer(layout.start, layout.size);
    if (!pattern.empty()) buffer.fillMemory(pattern, layout.start);
    return buffer;
}

void appendHex(std::string& text, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>((value >> (8 * i)) & 0xFF));
        text += digits;
    }
}

std::string intelRecord(std::uint64_t offset, int type, const std::vector<std::uint8_t>& data)
{
    unsigned sum = static_cast<unsigned>(data.size() + (offset >> 8) + (offset & 0xFF) + type);
    std::string line = ":";
    appendHex(line, data.size(), 1);
    appendHex(line, offset, 2);
    appendHex(line, static_cast<std::uint64_t>(type), 1);
    for (const std::uint8_t byte : data) {
        appendHex(line, byte, 1);
        sum += byte;
    }
    appendHex(line, (0x100 - (sum & 0xFF)) & 0xFF, 1);
    return line + "\n";
}

// Windows of 64 KiB (linear) or from the first paragraph on (segment), one
// address record each, data records of `length` bytes, the end record.
std::string intelReference(bool segment, std::size_t length, const std::vector<Layout>& layouts,
                           const std::vector<std::vector<std::uint8_t>>& values)
{
    std::string text;
    for (std::size_t b = 0; b < layouts.size(); ++b) {
        std::uint64_t address = layouts[b].start;
        std::size_t done = 0;
        while (done < values[b].size()) {
            const std::uint64_t base = segment ? address & ~0xFull : address & ~0xFFFFull;
            const std::size_t window = std::min<std::size_t>(values[b].size() - done, base + 0x10000 - address);
            const std::uint64_t extended = segment ? address >> 4 : address >> 16;
            const std::uint64_t offset = segment ? address & 0xF : address & 0xFFFF;
            text += intelRecord(0, segment ? 2 : 4, {static_cast<std::uint8_t>(extended >> 8),
                                                     static_cast<std::uint8_t>(extended)});
            for (std::size_t k = 0; k < window; k += length) {
                const std::size_t count = std::min(length, window - k);
                const auto first = values[b].begin() + static_cast<std::ptrdiff_t>(done + k);
                text += intelRecord(offset + k, 0, std::vector<std::uint8_t>(first, first + count));
            }
            done += window;
            address += window;
        }
    }
    return text + ":00000001FF\n";
}

std::string motorolaRecord(char type, std::uint64_t address, int addressBytes, const std::vector<std::uint8_t>& data)
{
    unsigned sum = static_cast<unsigned>(addressBytes + data.size() + 1);
    for (int i = 0; i < addressBytes; ++i) sum += (address >> (8 * i)) & 0xFF;
    std::string line = "S";
    line += type;
    appendHex(line, addressBytes + data.size() + 1, 1);
    appendHex(line, address, addressBytes);
    for (const std::uint8_t byte : data) {
        appendHex(line, byte, 1);
        sum += byte;
    }
    appendHex(line, ~sum & 0xFF, 1);
    return line + "\n";
}

int bytesFor(std::uint64_t value)
{
    int bytes = 0;
    for (; value != 0; value >>= 8) ++bytes;
    return bytes;
}

// The default header, one address width for all data records, a count
// record before the data record that follows every 65535 of them, the
// termination record when its address fits one.
std::string motorolaReference(std::size_t size, const std::vector<Layout>& layouts,
                              const std::vector<std::vector<std::uint8_t>>& values, std::uint64_t executionStart)
{
    int width = 2;
    for (const Layout& layout : layouts) {
        width = std::max(width, bytesFor(layout.size == 0 ? layout.start : layout.start + layout.size - 1));
    }
    const std::string description = "Created By Quarnel 2008";
    std::vector<std::uint8_t> header(10, ' ');
    header.push_back(0);
    header.push_back(0);
    header.insert(header.end(), description.begin(), description.end());
    std::string text = motorolaRecord('0', 0, 2, header);
    const char dataType = width == 2 ? '1' : width == 3 ? '2' : '3';
    unsigned count = 0;
    for (std::size_t b = 0; b < layouts.size(); ++b) {
        std::size_t k = 0;
        do {
            if (count == 65535) {
                text += motorolaRecord('5', count, 2, {});
                count = 0;
            }
            const std::size_t n = std::min(size, values[b].size() - k);
            const auto first = values[b].begin() + static_cast<std::ptrdiff_t>(k);
            text += motorolaRecord(dataType, layouts[b].start + k, width, std::vector<std::uint8_t>(first, first + n));
            ++count;
            k += n;
        } while (k < values[b].size());
    }
    const int endWidth = std::max(width, bytesFor(executionStart));
    // No record type carries more than four address bytes: no termination line.
    if (endWidth > 4) return text;
    return text + motorolaRecord(endWidth == 2 ? '9' : endWidth == 3 ? '8' : '7', executionStart, endWidth, {});
}

// The file as writeFile writes it, rendered and written a few pieces at a
// time, is the expected text with CR LF line ends whatever the piece size:
// pieces of one block each put a boundary behind every window or stretch,
// at buffer edges and inside buffers; the default size gathers many.
template <typename Writer>
void expectWrittenInPieces(Writer& writer, const std::string& expected)
{
    const std::size_t defaultSize = writer.getPieceSize();
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{300000}, defaultSize}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << pieceSize);
        writer.setPieceSize(pieceSize);
        writer.writeFile();
        const std::string written = withoutCarriageReturns(readFile(writer.fileName));
        ASSERT_EQ(expected.size(), written.size());
        EXPECT_TRUE(expected == written);
    }
}

struct IntelCase {
    const char* name;
    bool segment;
    std::uint32_t length;
    std::vector<Layout> layouts;
};

}  // namespace

TEST(LargeFiles, IntelHexMatchesARecordByRecordRendering)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::vector<IntelCase> cases = {
        {"linear, many pieces", false, 16, {{0x12345, 0x300005}}},
        {"one-byte records, windows larger than a piece", false, 1, {{0xFFF0, 0x32000}}},
        {"segments, long records, unordered buffers", true, 255,
         {{0x12345, 0x20000}, {0x5, 0x300}, {0x0, 0x100000}}},
        {"many small and empty buffers between large ones", false, 33,
         {{0x7FFFFF, 0x180001}, {0x10, 0}, {0x20000, 1}, {0x30000, 0x10000}, {0xFFFF0000, 0xFFFF}}},
    };
    for (const IntelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Io::Export::IntelHexOutputStyle style;
        style.addressingMode = c.segment ? 1 : 0;
        style.dataRecordLength = c.length;
        Io::Export::IntelHexOutFile writer(folder.file("large.hex").c_str(), style);
        std::vector<std::vector<std::uint8_t>> values(c.layouts.size());
        for (std::size_t b = 0; b < c.layouts.size(); ++b) {
            writer.insertMemoryBuffer(kept(mixedBuffer(c.layouts[b], static_cast<std::uint32_t>(100 + b), values[b])));
        }
        std::deque<std::string> pieces;
        ASSERT_TRUE(writer.renderFile(pieces));
        const std::string text = joinChunks(pieces);
        const std::string expected = intelReference(c.segment, c.length, c.layouts, values);
        ASSERT_EQ(expected.size(), text.size());
        EXPECT_TRUE(expected == text);
        expectWrittenInPieces(writer, expected);
    }
}

TEST(LargeFiles, MotorolaS_MatchesARecordByRecordRendering)
{
    KeptBuffers kept;
    ScratchFolder folder;
    struct MotorolaCase {
        const char* name;
        std::uint32_t size;
        std::vector<Layout> layouts;
        std::uint64_t executionStart;
    };
    const std::vector<MotorolaCase> cases = {
        // Exactly two intervals of records, then an empty buffer whose record
        // follows the second count record, then a stretch and a bit more.
        {"count records at interval and buffer ends", 21,
         {{0x1000000, 65535 * 21 * 2}, {0x3000000, 0}, {0x3000100, 4096 * 21 + 3}}, 0x1234},
        {"S1 records from many small buffers", 32, {{0x0, 0x8000}, {0x9000, 7}, {0x9100, 0}, {0xA000, 0x5FFF}}, 0},
        {"S2 records, a start address of eight bytes", 27, {{0xFF00, 0x250000}}, 0x123456789ABCDEF0ull},
    };
    for (const MotorolaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Io::Export::MotorolaS_OutputStyle style;
        style.maximumRecordSize = c.size;
        Io::Export::MotorolaS_OutFile writer(folder.file("large.s19").c_str(), style);
        std::vector<std::vector<std::uint8_t>> values(c.layouts.size());
        for (std::size_t b = 0; b < c.layouts.size(); ++b) {
            writer.insertMemoryBuffer(kept(mixedBuffer(c.layouts[b], static_cast<std::uint32_t>(200 + b), values[b])));
        }
        writer.setExecutionStartAddress(c.executionStart);
        const std::string text = joinChunks(writer.renderFile());
        const std::string expected = motorolaReference(c.size, c.layouts, values, c.executionStart);
        ASSERT_EQ(expected.size(), text.size());
        EXPECT_TRUE(expected == text);
        expectWrittenInPieces(writer, expected);
    }
}

// The planned lengths are checked against what was rendered.
TEST(TextBlocks, KeepsBlockOrderAcrossPiecesAndRefusesAWrongPlan)
{
    std::vector<std::size_t> chars;
    std::string expected;
    for (std::size_t block = 0; block < 3000; ++block) {
        chars.push_back(block % 7 == 0 ? 40000 : block % 5);
        expected.append(chars.back(), static_cast<char>('a' + block % 26));
    }
    const auto fill = [&](std::size_t block, char* out, std::vector<std::uint8_t>&) {
        return std::fill_n(out, chars[block], static_cast<char>('a' + block % 26));
    };
    const std::deque<std::string> pieces = Io::Export::renderTextBlocks(chars, fill, std::size_t{2} << 20);
    EXPECT_GT(pieces.size(), 2u);
    EXPECT_TRUE(joinChunks(pieces) == expected);

    const auto shortOfPlan = [&](std::size_t block, char* out, std::vector<std::uint8_t>& values) {
        return fill(block, out, values) - (block == 1234 ? 1 : 0);
    };
    EXPECT_THROW(Io::Export::renderTextBlocks(chars, shortOfPlan, std::size_t{2} << 20), std::logic_error);
}

// Written as it is rendered, a few pieces at a time: whatever the piece size,
// the file holds every block in order with CR LF line ends, and a failure
// after many pieces have been written leaves the old file as it was.
TEST(TextBlocks, WritesPiecesInOrderAndKeepsTheOldFileOnAFailure)
{
    std::vector<std::size_t> chars;
    std::string expected;
    const auto letter = [](std::size_t block) { return block % 11 == 0 ? '\n' : static_cast<char>('a' + block % 26); };
    for (std::size_t block = 0; block < 3000; ++block) {
        chars.push_back(block % 7 == 0 ? 40000 : block % 5);
        expected.append(letter(block) == '\n' ? 0 : chars.back(), letter(block));
        if (letter(block) == '\n') {
            for (std::size_t i = 0; i < chars.back(); ++i) expected += "\r\n";
        }
    }
    const auto fill = [&](std::size_t block, char* out, std::vector<std::uint8_t>&) {
        return std::fill_n(out, chars[block], letter(block));
    };
    ScratchFolder folder;
    const std::string name = folder.file("pieces.txt");
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{100000}, std::size_t{1} << 30}) {
        SCOPED_TRACE(pieceSize);
        Io::TextOutStream out(name);
        Io::Export::writeTextBlocks(out, chars, fill, pieceSize);
        out.commit();
        const std::string written = readFile(name);
        ASSERT_EQ(expected.size(), written.size());
        EXPECT_TRUE(expected == written);
    }

    const auto shortOfPlan = [&](std::size_t block, char* out, std::vector<std::uint8_t>& values) {
        return fill(block, out, values) - (block == 2900 ? 1 : 0);
    };
    writeFile(name, "old");
    {
        Io::TextOutStream out(name);
        EXPECT_THROW(Io::Export::writeTextBlocks(out, chars, shortOfPlan, 1000), std::logic_error);
    }
    EXPECT_EQ("old", readFile(name));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.file("")),
                               std::filesystem::directory_iterator()));
}
