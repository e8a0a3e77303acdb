#pragma once

#include <cstddef>
#include <string_view>

namespace Io {
namespace Import {

// Record fields are read digit by digit against the line length: no blanks,
// signs or "0x" prefixes slip through as a library number parser would allow.
namespace HexDigitTable {
constexpr signed char valueOf(int c)
{
    return c >= '0' && c <= '9' ? static_cast<signed char>(c - '0')
           : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
           : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                  : static_cast<signed char>(-1);
}

// One entry per byte value: the readers look up every digit of a file.
struct Table {
    signed char values[256];
    constexpr Table() : values()
    {
        for (int c = 0; c < 256; ++c) values[c] = valueOf(c);
    }
};
constexpr Table table{};
}  // namespace HexDigitTable

inline int hexDigitValue(char c)
{
    return HexDigitTable::table.values[static_cast<unsigned char>(c)];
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

}  // namespace Import
}  // namespace Io
