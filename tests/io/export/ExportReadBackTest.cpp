// Files of our writers read back by our own readers, through format detection.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "io/export/EmbeddedC_AssemblerOutFile.h"
#include "support/ExportTestSupport.h"
#include "io/export/IntelHexOutFile.h"
#include "io/export/MotorolaS_OutFile.h"
#include "io/export/RawBinaryOutFile.h"
#include "io/import/GenericInFile.h"

using namespace ExportTest;
using Io::Import::GenericInFile;

namespace {

// The writers refer to the buffers they are given until they write, so a
// buffer that would be gone by then is refused when the program is built.
template <typename Writer, typename = void>
struct TakesTemporaries : std::false_type {};
// Chosen when the call with a temporary buffer compiles. If the overload it would pick is deleted,
// or none fits, substitution fails without an error and the general template answers false.
template <typename Writer>
struct TakesTemporaries<Writer, std::void_t<decltype(std::declval<Writer&>().insertMemoryBuffer(
                                    std::declval<Buffer::MemoryBuffer>()))>> : std::true_type {};
// A const reference binds to a temporary, so this writer must give true. Without it, a trait that
// answered false for everything would pass all the checks below.
struct CopyingWriter {
    void insertMemoryBuffer(const Buffer::MemoryBuffer&) {}
};
static_assert(TakesTemporaries<CopyingWriter>::value, "the test tells a writer that takes them");
static_assert(!TakesTemporaries<Io::Export::QuarnelExportApi>::value, "the interface refuses temporaries");
// The writers are checked one by one besides the interface, because an insertMemoryBuffer declared
// in a derived class hides the overloads of its base.
static_assert(!TakesTemporaries<Io::Export::IntelHexOutFile>::value, "Intel HEX refuses temporaries");
static_assert(!TakesTemporaries<Io::Export::MotorolaS_OutFile>::value, "S-records refuse temporaries");
static_assert(!TakesTemporaries<Io::Export::RawBinaryOutFile>::value, "raw binary refuses temporaries");
static_assert(!TakesTemporaries<Io::Export::EmbeddedC_AssemblerOutFile>::value, "C source refuses temporaries");

// Just a place and a length; the test makes the bytes and records them as the expected image.
struct Piece {
    std::uint64_t start;
    std::size_t size;
};

enum class Format { IntelLinear, IntelSegment, Motorola, Raw };

// Returns the interface, so the test inserts, sets the start address and writes in the same way
// for each format. Both Intel formats use one writer and differ in addressingMode, 1 for segment
// and 0 for linear. Raw leaves the switch and is built by the last line, so every path returns a
// writer.
std::unique_ptr<Io::Export::QuarnelExportApi> writerFor(Format format, const std::string& name)
{
    switch (format) {
    case Format::IntelLinear:
    case Format::IntelSegment: {
        Io::Export::IntelHexOutputStyle style;
        style.addressingMode = format == Format::IntelSegment ? 1 : 0;
        style.dataRecordLength = 32;
        return std::make_unique<Io::Export::IntelHexOutFile>(name.c_str(), style);
    }
    case Format::Motorola: {
        Io::Export::MotorolaS_OutputStyle style;
        style.maximumRecordSize = 21;
        style.showMessages = false;
        return std::make_unique<Io::Export::MotorolaS_OutFile>(name.c_str(), style);
    }
    case Format::Raw:
        break;
    }
    return std::make_unique<Io::Export::RawBinaryOutFile>(name.c_str());
}

// detected is the format the reader has to find by itself. The file is called image in each case,
// with no extension to go by.
struct ReadBackCase {
    const char* name;
    Format format;
    GenericInFile::InputFormat detected;
    std::vector<Piece> pieces;
    bool hasStart;
    std::uint64_t executionStart;
};

}  // namespace

TEST(WrittenFilesReadBack, OurReadersSeeTheImageWeWrote)
{
    KeptBuffers kept;
    // Not in address order: the lowest piece comes second. The first crosses 0x30000 and the last
    // two touch at 0x11000. The image runs from 0x2345 to 0x3002F, with gaps.
    const std::vector<Piece> sparse = {{0x2FFF0, 0x40}, {0x2345, 300}, {0x10000, 0x1000}, {0x11000, 17}};
    // In the segment case to the top, the pieces meet at 0xFFFF0 and end at 0x10FFEF, the highest
    // address that segment FFFF with offset FFFF can reach. The long S-record case adds a record
    // of 5 bytes to 65535 full ones, so its file holds a count record.
    const std::vector<ReadBackCase> cases = {
        {"linear", Format::IntelLinear, GenericInFile::IntelHex, sparse, true, 0x2345},
        {"linear high", Format::IntelLinear, GenericInFile::IntelHex, {{0xFFFF0000ull, 0x10000}}, true,
         0xFFFFFFFFull},
        {"segment", Format::IntelSegment, GenericInFile::IntelHex, sparse, true, 0x12345},
        {"segment to the top", Format::IntelSegment, GenericInFile::IntelHex, {{0xE0000, 0x1FFF0}, {0xFFFF0, 0x10000}}, false, 0},
        {"S-records", Format::Motorola, GenericInFile::MotorolaS, sparse, true, 0x8000},
        {"S-records past 65535 records", Format::Motorola, GenericInFile::MotorolaS,
         {{0x100000, 65535 * 21 + 5}}, true, 0xFFFFFFFFull},
        {"raw", Format::Raw, GenericInFile::RawBinary, {{0x5000, 777}}, false, 0},
    };
    ScratchFolder folder;
    std::uint32_t seed = 100;
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = folder.file("image");
        // Ordered by address, so the first and last keys give the range the image must span.
        std::map<std::uint64_t, std::uint8_t> expected;
        {
            std::unique_ptr<Io::Export::QuarnelExportApi> writer = writerFor(c.format, name);
            // Raw files start at 0 whatever the buffer said.
            for (const Piece& piece : c.pieces) {
                const std::vector<std::uint8_t> bytes = randomBytes(piece.size, ++seed);
                const std::uint64_t readAt = c.format == Format::Raw ? 0 : piece.start;
                for (std::size_t i = 0; i < bytes.size(); ++i) expected[readAt + i] = bytes[i];
                writer->insertMemoryBuffer(kept(bufferOf(piece.start, bytes)));
            }
            if (c.hasStart) writer->setExecutionStartAddress(c.executionStart);
            writer->writeFile();
        }
        // Starts after the writing is done, so it holds only what the reader prints, which has to
        // be nothing.
        CoutCapture console;
        GenericInFile reader(name.c_str());
        EXPECT_EQ(c.detected, reader.getInputFormat());
        const Buffer::MemoryBuffer image = reader.getMemory();
        EXPECT_EQ("", console.text());
        ASSERT_EQ(expected.begin()->first, image.getStartAddress());
        // Gaps count toward the length: the sparse pieces give 0x3002F - 0x2345 + 1 = 0x2DCEB. A
        // wrong start or length ends the test here, before elements are matched to addresses.
        ASSERT_EQ(expected.rbegin()->first - expected.begin()->first + 1, image.getDataLength());
        // Wrong bytes are counted, so a bad image gives one failure and not thousands. Each
        // element has its own address, so an equal number of valid ones with none wrong means that
        // no byte is lost and no gap is taken for data.
        std::size_t valid = 0;
        std::size_t wrong = 0;
        for (std::uint64_t i = 0; i < image.getDataLength(); ++i) {
            const Buffer::DataElement& element = image.dataElementsRef()[i];
            if (!element.valid) continue;
            ++valid;
            const auto found = expected.find(image.getStartAddress() + i);
            if (found == expected.end() || found->second != element.data) ++wrong;
        }
        EXPECT_EQ(expected.size(), valid);
        EXPECT_EQ(0u, wrong);
        // An S-record file ends with a record that carries an address even if none was set, so
        // this format is checked in any case.
        if (c.format == Format::Motorola || c.hasStart) {
            EXPECT_TRUE(reader.hasExecutionStartAddress());
            EXPECT_EQ(c.executionStart, reader.getExecutionStartAddress());
        }
    }
}

// The count record put before an empty buffer's record keeps the file
// readable: written after it, the count would need three bytes.
TEST(WrittenFilesReadBack, AnEmptyBufferAfterAFullCountIntervalKeepsTheFileReadable)
{
    KeptBuffers kept;
    ScratchFolder folder;
    const std::string name = folder.file("image.s19");
    // Fills exactly 65535 records and ends at 0x14FFEA, well below the next two buffers.
    const std::vector<std::uint8_t> full = randomBytes(65535 * 21, 5);
    const std::vector<std::uint8_t> tail = randomBytes(100, 6);
    Io::Export::MotorolaS_OutputStyle style;
    style.maximumRecordSize = 21;
    style.showMessages = false;
    Io::Export::MotorolaS_OutFile writer(name.c_str(), style);
    writer.insertMemoryBuffer(kept(bufferOf(0, full)));
    // Shares its start address with the next buffer and holds no bytes, yet it gives a record of
    // its own.
    writer.insertMemoryBuffer(kept(bufferOf(0x200000, {})));
    writer.insertMemoryBuffer(kept(bufferOf(0x200000, tail)));
    writer.writeFile();

    CoutCapture console;
    GenericInFile reader(name.c_str());
    const Buffer::MemoryBuffer image = reader.getMemory();
    EXPECT_EQ("", console.text());
    // The image begins at 0, so its length is the end of the last buffer, 0x200064. The gap from
    // 0x14FFEB counts toward it, but only the two filled parts are compared below.
    ASSERT_EQ(0x200000u + tail.size(), image.getDataLength());
    std::vector<std::uint8_t> head(full.size());
    std::vector<std::uint8_t> end(tail.size());
    for (std::size_t i = 0; i < head.size(); ++i) head[i] = image.dataElementsRef()[i].data;
    for (std::size_t i = 0; i < end.size(); ++i) end[i] = image.dataElementsRef()[0x200000 + i].data;
    EXPECT_EQ(full, head);
    EXPECT_EQ(tail, end);
}
