#include "commands/HexText.h"

namespace Parser {
namespace WrapperLib {

namespace {
// Built by hand instead of through a stream so that no formatting state
// exists that could leak into standard output.
constexpr char upperDigits[] = "0123456789ABCDEF";
}  // namespace

std::string toHexString(const std::vector<unsigned char>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text.push_back(upperDigits[byte >> 4]);
        text.push_back(upperDigits[byte & 0x0F]);
    }
    return text;
}

void appendEightDigitHex(std::string& text, std::uint64_t value)
{
    const std::uint32_t low = static_cast<std::uint32_t>(value);
    for (int shift = 28; shift >= 0; shift -= 4) {
        text.push_back(upperDigits[(low >> shift) & 0x0Fu]);
    }
}

std::string toEightDigitHex(std::uint64_t value)
{
    std::string text;
    text.reserve(8);
    appendEightDigitHex(text, value);
    return text;
}

}  // namespace WrapperLib
}  // namespace Parser
