#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Buffer {
class MemoryBuffer;
}

namespace Io {
namespace Export {

// Where the records of an Intel HEX file go, decided before any is rendered.

// ":" + count, two address bytes, type, checksum + line end, around the data.
constexpr std::size_t IntelHexRecordFrameChars = 1 + 2 * 5 + 1;

// The stretch of one buffer that one extended address record announces: it
// lies within the 64 KiB that a 16-bit record offset reaches from the
// window's extended address.
struct IntelHexWindow {
    const Buffer::MemoryBuffer* buffer = nullptr;
    std::uint64_t first = 0;    // its first element within the buffer
    std::size_t length = 0;
    std::uint64_t address = 0;  // of that element
};

// The buffer cut into windows, in address order: a new one begins wherever
// the next byte lies beyond the reach of the current window's start (its
// start rounded down to 16 bytes under segment addressing, to 64 KiB under
// linear). An empty buffer has none.
std::vector<IntelHexWindow> cutIntelHexWindows(const Buffer::MemoryBuffer& buffer, bool segmentAddressing);

// The characters of a window's text: its extended address record and its
// data records of at most `recordLength` bytes.
std::size_t intelHexWindowChars(std::size_t length, std::size_t recordLength);

}  // namespace Export
}  // namespace Io
