#include "buffer/ElementValues.h"

#include <cstring>

#include "platform/ByteVectors.h"

namespace Buffer {

namespace {

#ifdef QUARNEL_BYTE_VECTORS
using Platform::ByteVector;
#endif

void copyValuesOneByOne(std::uint8_t* out, const DataElement* elements, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) out[i] = elements[i].value();
}

#if defined(QUARNEL_BYTE_VECTORS) && defined(__x86_64__)
#define QUARNEL_ELEMENT_SHUFFLES 1

// Sixteen elements (48 bytes) a step: the data, filler and flag bytes are
// gathered into a vector each and the value is picked byte by byte. Byte
// shuffles need SSSE3; the processor is asked once.
__attribute__((target("ssse3"))) void copyValuesBySixteen(std::uint8_t* out, const DataElement* elements,
                                                          std::size_t count)
{
    static_assert(sizeof(DataElement) == 3, "three bytes an element");
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(elements);
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        ByteVector a;
        ByteVector b;
        ByteVector c;
        std::memcpy(&a, bytes + 3 * i, 16);
        std::memcpy(&b, bytes + 3 * i + 16, 16);
        std::memcpy(&c, bytes + 3 * i + 32, 16);
        // Byte k of a, b, c is byte k, 16 + k, 32 + k of the 48.
        const ByteVector data = __builtin_shufflevector(
            __builtin_shufflevector(a, b, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, -1, -1, -1, -1, -1), c, 0, 1, 2, 3,
            4, 5, 6, 7, 8, 9, 10, 17, 20, 23, 26, 29);
        const ByteVector filler = __builtin_shufflevector(
            __builtin_shufflevector(a, b, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, -1, -1, -1, -1, -1), c, 0, 1, 2,
            3, 4, 5, 6, 7, 8, 9, 10, 18, 21, 24, 27, 30);
        const ByteVector valid = __builtin_shufflevector(
            __builtin_shufflevector(a, b, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, -1, -1, -1, -1, -1, -1), c, 0, 1, 2,
            3, 4, 5, 6, 7, 8, 9, 16, 19, 22, 25, 28, 31);
        const ByteVector isValid = reinterpret_cast<ByteVector>(valid != 0);
        const ByteVector value = (data & isValid) | (filler & ~isValid);
        std::memcpy(out + i, &value, 16);
    }
    copyValuesOneByOne(out + i, elements + i, count - i);
}

bool hasByteShuffles()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

void overlayOneByOne(DataElement* target, const DataElement* pattern, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) overlayElement(target[i], pattern[i]);
}

#ifdef QUARNEL_BYTE_VECTORS
// The three vectors of 48 bytes (sixteen elements) with a mark at each
// element's filler byte, and at each flag byte.
struct GroupMasks {
    ByteVector filler[3];
    ByteVector flag[3];
    GroupMasks()
    {
        for (int v = 0; v < 3; ++v) {
            for (int k = 0; k < 16; ++k) {
                filler[v][k] = (16 * v + k) % 3 == 1 ? 0xFF : 0x00;
                flag[v][k] = (16 * v + k) % 3 == 2 ? 0xFF : 0x00;
            }
        }
    }
};
#endif

}  // namespace

void overlayElements(DataElement* targets, const DataElement* pattern, std::size_t count)
{
    std::size_t i = 0;
#ifdef QUARNEL_BYTE_VECTORS
    // The readers hand over runs of valid data: a group of sixteen pattern
    // elements that all carry flag 1 gives data and flag and leaves the
    // fillers, one blend of 48 bytes.
    static const GroupMasks masks;
    const std::uint8_t* from = reinterpret_cast<const std::uint8_t*>(pattern);
    std::uint8_t* to = reinterpret_cast<std::uint8_t*>(targets);
    for (; i + 16 <= count; i += 16) {
        ByteVector p[3];
        std::memcpy(p, from + 3 * i, sizeof p);
        ByteVector notOne = {};
        for (int v = 0; v < 3; ++v) {
            notOne |= reinterpret_cast<ByteVector>((p[v] & masks.flag[v]) != (masks.flag[v] & 1));
        }
        std::uint64_t lanes[2];
        std::memcpy(lanes, &notOne, sizeof lanes);
        if ((lanes[0] | lanes[1]) != 0) {
            overlayOneByOne(targets + i, pattern + i, 16);
            continue;
        }
        ByteVector t[3];
        std::memcpy(t, to + 3 * i, sizeof t);
        for (int v = 0; v < 3; ++v) t[v] = (t[v] & masks.filler[v]) | (p[v] & ~masks.filler[v]);
        std::memcpy(to + 3 * i, t, sizeof t);
    }
#endif
    overlayOneByOne(targets + i, pattern + i, count - i);
}

void copyElementValues(std::uint8_t* out, const DataElement* elements, std::size_t count)
{
#ifdef QUARNEL_ELEMENT_SHUFFLES
    if (hasByteShuffles()) {
        copyValuesBySixteen(out, elements, count);
        return;
    }
#endif
    copyValuesOneByOne(out, elements, count);
}

}  // namespace Buffer
