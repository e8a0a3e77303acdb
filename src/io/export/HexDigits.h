#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Io {
namespace Export {

// Two upper-case hexadecimal digits a byte, as every record format writes
// them. The writers emit millions of these, so the digits are stored into
// room made beforehand instead of being appended one character at a time.
inline char* writeHexBytes(char* out, const std::uint8_t* bytes, std::size_t count)
{
    struct PairTable {
        char pairs[256][2];
        PairTable()
        {
            static const char digits[] = "0123456789ABCDEF";
            for (int byte = 0; byte < 256; ++byte) {
                pairs[byte][0] = digits[byte >> 4];
                pairs[byte][1] = digits[byte & 0x0F];
            }
        }
    };
    static const PairTable table;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(out, table.pairs[bytes[i]], 2);
        out += 2;
    }
    return out;
}

inline void appendHexByte(std::string& text, std::uint8_t byte)
{
    char digits[2];
    writeHexBytes(digits, &byte, 1);
    text.append(digits, 2);
}

}  // namespace Export
}  // namespace Io
