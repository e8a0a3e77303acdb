/*
 * Checks an image reader against itself. probeReader() takes the reader's span and areas, builds
 * the whole image when it is small enough, and passes it with several windows to
 * requireSameElements(), which aborts on the first difference. For larger images the window reads
 * are made without a comparison. Window positions derive from the input bytes, so the same input
 * repeats the same requests.
 */
#include "ReaderProbe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>

#include "buffer/MemoryBuffer.h"

namespace QuarnelFuzz {
namespace {

// The whole image is only built below this many elements, the same cut as a
// fuzz run can afford; the detecting path of NEW_BUFFER allows 0xFFFFFFF.
constexpr std::uint64_t wholeImageLimit = 1u << 20;

// Walks the window only, so an empty window passes. Where the window reaches beyond the whole
// image its elements must not be valid, though their data and filler are not looked at; inside,
// all three fields must match.
void requireSameElements(const Buffer::MemoryBuffer& whole, const Buffer::MemoryBuffer& window)
{
    const auto& wholeElements = whole.dataElementsRef();
    const auto& windowElements = window.dataElementsRef();
    for (std::uint64_t index = 0; index < windowElements.size(); ++index) {
        const std::uint64_t address = window.getStartAddress() + index;
        // The lower bound is tested first because the subtraction is unsigned and would wrap for
        // an address below the start. With an empty whole image every address counts as outside.
        if (address < whole.getStartAddress() || address - whole.getStartAddress() >= wholeElements.size()) {
            if (windowElements[index].valid) {
                std::fprintf(stderr, "window holds data at 0x%llx outside the file's span\n",
                             static_cast<unsigned long long>(address));
                std::abort();
            }
            continue;
        }
        const Buffer::DataElement& expected = wholeElements[address - whole.getStartAddress()];
        const Buffer::DataElement& actual = windowElements[index];
        if (expected.data != actual.data || expected.filler != actual.filler || expected.valid != actual.valid) {
            std::fprintf(stderr, "window and whole image differ at 0x%llx\n", static_cast<unsigned long long>(address));
            std::abort();
        }
    }
}

}  // namespace

void probeReader(Io::Import::QuarnelImportApi& reader, const std::uint8_t* data, std::size_t size)
{
    const std::uint64_t start = reader.getStartAddress();
    const std::uint64_t length = reader.getDataLength();
    if (reader.hasExecutionStartAddress()) (void)reader.getExecutionStartAddress();
    const std::deque<Buffer::MemoryArea> areas = reader.getMemoryAreas();

    // Window positions taken from the input itself, so they move with it.
    const std::uint64_t shift = size > 0 ? data[size / 2] : 0;
    // shift is 0 to 255, so the window begins between 16 below the start and 239 above it. The
    // arithmetic is unsigned: start 0 with shift 0 wraps to 0xFFFFFFFFFFFFFFF0, near the top of
    // the address space.
    const std::uint64_t windowStart = start - 16 + shift;
    // Gives 64 to 319 elements, and 64 for inputs of fewer than two bytes.
    const std::uint64_t windowLength = 64 + (size > 1 ? data[size - 1] : 0);

    // A request above the target's allocation limit throws std::bad_alloc, which ends the
    // remaining probes quietly; a mismatch calls abort() and so cannot be swallowed here.
    try {
        if (length < wholeImageLimit) {
            const Buffer::MemoryBuffer whole = reader.getMemory();
            // The start address is compared only for a non-empty image.
            if (whole.getDataLength() != length || (length != 0 && whole.getStartAddress() != start)) {
                std::fprintf(stderr, "whole image spans 0x%llx+0x%llx, the reader says 0x%llx+0x%llx\n",
                             static_cast<unsigned long long>(whole.getStartAddress()),
                             static_cast<unsigned long long>(whole.getDataLength()),
                             static_cast<unsigned long long>(start), static_cast<unsigned long long>(length));
                std::abort();
            }
            requireSameElements(whole, reader.getMemory(windowStart, windowLength));
            std::size_t probed = 0;
            for (const Buffer::MemoryArea& area : areas) {
                // At most 8 areas of up to 4096 elements each are compared, which bounds the work
                // for an input with very many areas.
                if (++probed > 8) break;
                requireSameElements(whole, reader.getMemory(area.startAddress, std::min<std::uint64_t>(area.dataLength, 4096)));
            }
        } else {
            (void)reader.getMemory(windowStart, windowLength);
        }
        (void)reader.getMemory(0xFFFFFFFFull - 8, 16);
        (void)reader.getMemory(0xFFFFFFFFFFFFFFF0ull, 0x20);
        (void)reader.getMemory(start, 0);

        Buffer::MemoryBuffer target(windowStart, windowLength);
        reader.fillMemoryBuffer(target);
    } catch (const std::bad_alloc&) {
        // Storage running out is the caller's to report.
    }
}

}  // namespace QuarnelFuzz
