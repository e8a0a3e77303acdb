/*
 * Cuts a buffer into address windows and works out by arithmetic alone how much text each takes,
 * so room can be set aside first.
 */
#include "io/export/IntelHexPlan.h"

#include "buffer/MemoryBuffer.h"

namespace Io {
namespace Export {

namespace {
constexpr std::uint64_t WindowSize = 0x10000;
}  // namespace

std::vector<IntelHexWindow> cutIntelHexWindows(const Buffer::MemoryBuffer& buffer, bool segmentAddressing)
{
    // Clearing the low bits gives the window's base: 0x1FFF8 has base 0x10000 and reach 8 under
    // linear addressing, base 0x1FFF0 and reach 0xFFF8 under segment addressing.
    const std::uint64_t windowMask = segmentAddressing ? ~std::uint64_t{0xF} : ~std::uint64_t{0xFFFF};
    std::vector<IntelHexWindow> windows;
    std::uint64_t address = buffer.getStartAddress();
    std::uint64_t first = 0;
    const std::uint64_t total = buffer.getDataLength();
    while (first < total) {
        // base + 0x10000 - address, without the overflow near the top of the range.
        const std::uint64_t reach = WindowSize - (address - (address & windowMask));
        const std::uint64_t length = total - first < reach ? total - first : reach;
        windows.push_back(IntelHexWindow{&buffer, first, static_cast<std::size_t>(length), address});
        address += length;
        first += length;
    }
    return windows;
}

std::size_t intelHexWindowChars(std::size_t length, std::size_t recordLength)
{
    const std::size_t extendedRecordChars = IntelHexRecordFrameChars + 2 * 2;
    // Rounds up, so recordLength must not be 0. With 20 bytes at 16 per record: 2 records, 16 + 2
    // * 12 + 40 = 80 characters.
    const std::size_t records = (length + recordLength - 1) / recordLength;
    return extendedRecordChars + records * IntelHexRecordFrameChars + 2 * length;
}

}  // namespace Export
}  // namespace Io
