#pragma once

// Hexadecimal digits both ways: the record readers decode them, the record
// writers and the commands' printouts encode them. Upper case throughout, as
// every record format and every printout writes them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteVectors.h"

namespace Io {

namespace HexDigitTables {

inline constexpr char upperDigits[] = "0123456789ABCDEF";

constexpr signed char valueOf(int c)
{
    return c >= '0' && c <= '9' ? static_cast<signed char>(c - '0')
           : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
           : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                  : static_cast<signed char>(-1);
}

// One entry per byte value: the readers look up every digit of a file.
struct ValueTable {
    signed char values[256];
    constexpr ValueTable() : values()
    {
        for (int c = 0; c < 256; ++c) values[c] = valueOf(c);
    }
};
inline constexpr ValueTable digitValues{};

// The two digits of every byte value, in writing order.
struct PairTable {
    char pairs[256][2];
    constexpr PairTable() : pairs()
    {
        for (int byte = 0; byte < 256; ++byte) {
            pairs[byte][0] = upperDigits[byte >> 4];
            pairs[byte][1] = upperDigits[byte & 0x0F];
        }
    }
};
inline constexpr PairTable bytePairs{};

#ifdef QUARNEL_BYTE_VECTORS
// Sixteen bytes to thirty-two digits at once: the high and low nibbles are
// interleaved in writing order and each becomes '0'..'9' or 'A'..'F'.
inline char* writeHexVector(char* out, const std::uint8_t* bytes)
{
    using Platform::ByteVector;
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

}  // namespace HexDigitTables

// ---- Decoding ----
// Record fields are read digit by digit against the line length: no blanks,
// signs or "0x" prefixes slip through as a library number parser would allow.

// The value of one hex digit of either case; -1 for any other character.
inline int hexDigitValue(char c)
{
    return HexDigitTables::digitValues.values[static_cast<unsigned char>(c)];
}

// Two hex digits at position; false when the line ends before them or one
// of them is not a hex digit.
inline bool readHexByte(std::string_view line, std::size_t position, unsigned char& value)
{
    if (position > line.size() || line.size() - position < 2) return false;
    const int high = hexDigitValue(line[position]);
    const int low = hexDigitValue(line[position + 1]);
    if (high < 0 || low < 0) return false;
    value = static_cast<unsigned char>(high * 16 + low);
    return true;
}

// ---- Encoding ----

// Two digits a byte, stored into room made beforehand. For the few bytes of
// a record's count, address and checksum fields.
inline char* writeHexPairs(char* out, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(out, HexDigitTables::bytePairs.pairs[bytes[i]], 2);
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
    for (; i + 16 <= count; i += 16) out = HexDigitTables::writeHexVector(out, bytes + i);
#endif
    return writeHexPairs(out, bytes + i, count - i);
}

inline void appendHexByte(std::string& text, std::uint8_t byte)
{
    text.append(HexDigitTables::bytePairs.pairs[byte], 2);
}

// Two digits a byte, in vector order, no prefix and no separator ("0A",
// "FF"); CRC values print as "0x" + this, digests as this alone.
inline std::string toHexString(const std::vector<unsigned char>& bytes)
{
    std::string text(bytes.size() * 2, '\0');
    if (!bytes.empty()) writeHexBytes(&text[0], bytes.data(), bytes.size());
    return text;
}

// Appends the low 32 bits of a number as exactly eight zero-filled digits,
// as the buffer dump shows addresses, lengths and element values, without
// building a temporary string: the dump of a large image calls this once per
// element.
inline void appendEightDigitHex(std::string& text, std::uint64_t value)
{
    const std::uint32_t low = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(low >> 24), static_cast<std::uint8_t>(low >> 16),
                                   static_cast<std::uint8_t>(low >> 8), static_cast<std::uint8_t>(low)};
    char digits[8];
    writeHexPairs(digits, bytes, sizeof bytes);
    text.append(digits, sizeof digits);
}

inline std::string toEightDigitHex(std::uint64_t value)
{
    std::string text;
    text.reserve(8);
    appendEightDigitHex(text, value);
    return text;
}

}  // namespace Io
