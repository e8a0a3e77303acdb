#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Parser {
namespace WrapperLib {

// Two uppercase hex digits a byte, in vector order, no prefix and no separator
// ("0A", "FF"); CRC values print as "0x" + this, digests as this alone.
std::string toHexString(const std::vector<unsigned char>& bytes);

// The low 32 bits of a number as exactly eight zero-filled uppercase hex
// digits, as the buffer dump shows addresses, lengths and element values.
std::string toEightDigitHex(std::uint64_t value);

// Appends the eight-digit text of `value` to `text` without building a
// temporary string; the dump of a large image calls this once per element.
void appendEightDigitHex(std::string& text, std::uint64_t value);

}  // namespace WrapperLib
}  // namespace Parser
