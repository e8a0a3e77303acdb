#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Io {
namespace Export {

// Two upper-case hexadecimal digits a byte, as every record format writes them.
inline void appendHexByte(std::string& text, std::uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

inline void appendHexBytes(std::string& text, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) appendHexByte(text, bytes[i]);
}

}  // namespace Export
}  // namespace Io
