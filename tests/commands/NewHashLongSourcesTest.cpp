// NEW_HASH over long sources and areas that cut them at odd places: the
// digest must be that of the plainly concatenated element values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "buffer/MemoryBuffer.h"
#include "commands/CmdNewHash.h"
#include "crypto/hash_sha2.h"
#include "io/HexDigits.h"
#include "script/VariableStore.h"

namespace {

using namespace Parser::WrapperLib;
using Buffer::DataElement;
using Buffer::MemoryArea;
using Buffer::MemoryBuffer;

// length elements at start; every seventh one undefined with filler 0xA5,
// the others valid with a byte that depends on the address.
MemoryBuffer mixedBuffer(std::uint64_t start, std::uint64_t length)
{
    MemoryBuffer buffer(start, length);
    std::vector<DataElement> pattern;
    for (std::uint64_t i = 0; i < length; ++i) {
        // The undefined elements carry data 0x11 next to filler 0xA5, so hashing the raw data
        // instead of value() changes the digest. The valid bytes repeat every 256 elements and the
        // gaps every 7, so the pattern repeats after 1792. As 65536 is no multiple of that,
        // swapped or repeated pieces of 65536 are noticed.
        pattern.push_back(i % 7 == 3 ? DataElement(0x11, 0xA5, 0) : DataElement(static_cast<std::uint8_t>(i * 31 + 5), 0, 1));
    }
    buffer.fillMemory(pattern, start);
    return buffer;
}

// Feeds all bytes to the hash class in a single update, as a reference that involves no cutting
// into pieces.
std::string sha256Of(const std::vector<unsigned char>& bytes)
{
    obru::crypto::stream::hash::hash_sha256 digest;
    digest.reset();
    digest.update(bytes.data(), bytes.size());
    obru::crypto::stream::hash::hash_sha256::digest_type out;
    digest.finish(out);
    return Io::toHexString(std::vector<unsigned char>(out.begin(), out.end()));
}

// Elements are indexed from the buffer's start, hence the subtraction. Nothing checks the bounds
// here, so the caller must pass a range that lies inside the buffer.
void appendValues(std::vector<unsigned char>& bytes, const MemoryBuffer& buffer, std::uint64_t start,
                  std::uint64_t length)
{
    const std::vector<DataElement>& elements = buffer.dataElementsRef();
    for (std::uint64_t a = start; a < start + length; ++a) {
        bytes.push_back(elements[a - buffer.getStartAddress()].value());
    }
}

TEST(CmdNewHash, LongSourcesAndAreasAcrossPieceBoundaries)
{
    const std::uint64_t bigStart = 0x1000;
    // Three times 65536 plus a remainder of 123, so the end does not fall on a multiple of 65536.
    const std::uint64_t bigLength = 3 * 65536 + 123;
    struct Case {
        const char* what;
        std::vector<std::string> sources;
        std::vector<MemoryArea> areas;
    };
    // The area {bigStart + 65535, 2} takes one element from either side of the first boundary. The
    // areas overlap and are not sorted, so the digest depends on their order. In the last case
    // 65537 elements fit into both buffers, the 70000 long one included.
    const Case cases[] = {
        {"two long buffers whole", {"big", "other"}, {}},
        {"areas over the boundaries of pieces", {"big"},
         {{bigStart + 65535, 2}, {bigStart + 10, 65536 * 2 + 7}, {bigStart, bigLength}}},
        {"an area one past the end is skipped whole", {"big", "other"}, {{bigStart + 1, bigLength}, {bigStart, 65537}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parser::VariableStore store;
        store.bufferVariables.emplace("big", mixedBuffer(bigStart, bigLength));
        store.bufferVariables.emplace("other", mixedBuffer(bigStart, 70000));

        std::vector<unsigned char> expected;
        for (const std::string& name : c.sources) {
            const MemoryBuffer& buffer = store.bufferVariables.at(name);
            const std::uint64_t end = buffer.getStartAddress() + buffer.getDataLength();
            if (c.areas.empty()) appendValues(expected, buffer, buffer.getStartAddress(), buffer.getDataLength());
            for (const MemoryArea& area : c.areas) {
                // An area counts if it lies wholly inside the buffer; otherwise it is left out,
                // not shortened. This is decided for each source anew, with sources in the outer
                // loop and areas in the inner one.
                if (area.startAddress >= buffer.getStartAddress() && area.startAddress + area.dataLength <= end) {
                    appendValues(expected, buffer, area.startAddress, area.dataLength);
                }
            }
        }
        // Makes sure a case really hashes more than 65536 bytes; the smallest has 2 * 65537.
        ASSERT_GT(expected.size(), 65536u);

        CmdNewHash cmd;
        cmd.hashName = "h";
        cmd.hashType = Hash_Sha2_256;
        cmd.sourceBufferNames.assign(c.sources.begin(), c.sources.end());
        cmd.areas.assign(c.areas.begin(), c.areas.end());
        const QuarnelTest::Outcome outcome = QuarnelTest::runCommand(cmd, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        EXPECT_EQ(Io::toHexString(store.hashVariables.at("h")), sha256Of(expected));
    }
}

}  // namespace
