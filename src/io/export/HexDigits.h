#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/ByteVectors.h"

namespace Io {
namespace Export {

namespace detail {

struct HexPairTable {
    char pairs[256][2];
    HexPairTable()
    {
        static const char digits[] = "0123456789ABCDEF";
        for (int byte = 0; byte < 256; ++byte) {
            pairs[byte][0] = digits[byte >> 4];
            pairs[byte][1] = digits[byte & 0x0F];
        }
    }
};

inline const HexPairTable& hexPairs()
{
    static const HexPairTable table;
    return table;
}

#ifdef QUARNEL_BYTE_VECTORS
using Platform::ByteVector;

// Sixteen bytes to thirty-two digits at once: the high and low nibbles are
// interleaved in writing order and each becomes '0'..'9' or 'A'..'F'.
inline char* writeHexVector(char* out, const std::uint8_t* bytes)
{
    ByteVector value;
    std::memcpy(&value, bytes, sizeof value);
    const ByteVector high = value >> 4;
    const ByteVector low = value & 0x0F;
    ByteVector first = __builtin_shufflevector(high, low, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    ByteVector second =
        __builtin_shufflevector(high, low, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    // A nibble above 9 compares as all ones; 'A' - '9' - 1 is 7.
    first += '0' + ((first > 9) & 7);
    second += '0' + ((second > 9) & 7);
    std::memcpy(out, &first, sizeof first);
    std::memcpy(out + 16, &second, sizeof second);
    return out + 32;
}
#endif

}  // namespace detail

// Two upper-case hexadecimal digits a byte, as every record format writes
// them, stored into room made beforehand. For the few bytes of a record's
// count, address and checksum fields.
inline char* writeHexPairs(char* out, const std::uint8_t* bytes, std::size_t count)
{
    const detail::HexPairTable& table = detail::hexPairs();
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(out, table.pairs[bytes[i]], 2);
        out += 2;
    }
    return out;
}

// The same for data: the writers emit tens of millions of these digits, so
// they go sixteen bytes at a time where the compiler offers vectors.
inline char* writeHexBytes(char* out, const std::uint8_t* bytes, std::size_t count)
{
    std::size_t i = 0;
#ifdef QUARNEL_BYTE_VECTORS
    for (; i + 16 <= count; i += 16) out = detail::writeHexVector(out, bytes + i);
#endif
    return writeHexPairs(out, bytes + i, count - i);
}

inline void appendHexByte(std::string& text, std::uint8_t byte)
{
    char digits[2];
    writeHexPairs(digits, &byte, 1);
    text.append(digits, 2);
}

}  // namespace Export
}  // namespace Io
