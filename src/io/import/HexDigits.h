#pragma once

#include <cstddef>
#include <string>

namespace Io {
namespace Import {

// Record fields are read digit by digit against the line length: no blanks,
// signs or "0x" prefixes slip through as a library number parser would allow.
inline int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two hex digits at position; false when the line ends before them or one
// of them is not a hex digit.
inline bool readHexByte(const std::string& line, std::size_t position, unsigned char& value)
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
