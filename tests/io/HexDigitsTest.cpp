// The hex digits of the readers, writers and printouts against the C
// library's own conversions, including the sixteen-byte vector path of the
// writers and the bytes left over after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/HexDigits.h"

namespace {

std::string printfHex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

TEST(HexDigits, DigitValuesOfEveryCharacter)
{
    for (int c = 0; c < 256; ++c) {
        const char digit[2] = {static_cast<char>(c), '\0'};
        char* end = nullptr;
        const long value = std::strtol(digit, &end, 16);
        // strtol would also take blanks and signs before nothing; only a
        // character it reads whole as one digit counts.
        const bool isDigit = c != 0 && end == digit + 1;
        EXPECT_EQ(isDigit ? static_cast<int>(value) : -1, Io::hexDigitValue(static_cast<char>(c))) << c;
    }
}

TEST(HexDigits, ReadHexByteNeedsTwoDigitsWithinTheLine)
{
    unsigned char value = 0;
    EXPECT_TRUE(Io::readHexByte(":1aF0", 1, value));
    EXPECT_EQ(0x1A, value);
    EXPECT_TRUE(Io::readHexByte(":1aF0", 3, value));
    EXPECT_EQ(0xF0, value);
    EXPECT_FALSE(Io::readHexByte(":1aF0", 4, value));  // one digit left
    EXPECT_FALSE(Io::readHexByte(":1aF0", 5, value));  // at the end
    EXPECT_FALSE(Io::readHexByte(":1aF0", 9, value));  // beyond it
    EXPECT_FALSE(Io::readHexByte(" 1", 0, value));
    EXPECT_FALSE(Io::readHexByte("+1", 0, value));
    EXPECT_FALSE(Io::readHexByte("0x", 0, value));
    EXPECT_FALSE(Io::readHexByte("1G", 0, value));
}

TEST(HexDigits, WrittenBytesMatchPrintfForEveryLengthAroundTheVectorWidth)
{
    std::vector<std::uint8_t> all(256);
    for (int byte = 0; byte < 256; ++byte) all[byte] = static_cast<std::uint8_t>(byte);
    for (std::size_t offset = 0; offset < 256; offset += 37) {
        for (std::size_t count = 0; count <= 50 && offset + count <= all.size(); ++count) {
            const std::vector<std::uint8_t> bytes(all.begin() + offset, all.begin() + offset + count);
            std::string text(2 * count + 1, '#');
            char* const end = Io::writeHexBytes(&text[0], bytes.data(), count);
            EXPECT_EQ(&text[0] + 2 * count, end);
            EXPECT_EQ(printfHex(bytes) + "#", text) << offset << " " << count;
            EXPECT_EQ(printfHex(bytes), Io::toHexString(std::vector<unsigned char>(bytes.begin(), bytes.end())));
        }
    }
    // Every byte value through the vector path at once.
    EXPECT_EQ(printfHex(all), Io::toHexString(std::vector<unsigned char>(all.begin(), all.end())));
}

TEST(HexDigits, PairsAndSingleBytes)
{
    const std::uint8_t bytes[] = {0x00, 0x9F, 0xA0, 0xFF};
    char out[8];
    EXPECT_EQ(out + 8, Io::writeHexPairs(out, bytes, 4));
    EXPECT_EQ("009FA0FF", std::string(out, 8));
    std::string text = "0x";
    Io::appendHexByte(text, 0x5C);
    EXPECT_EQ("0x5C", text);
}

TEST(HexDigits, EightDigitsOfTheLow32Bits)
{
    const std::uint64_t values[] = {0, 0x2A, 0xDEADBEEF, 0xFFFFFFFF, 0x100000000ull, 0x123456789Aull};
    for (std::uint64_t value : values) {
        char expected[9];
        std::snprintf(expected, sizeof expected, "%08X", static_cast<unsigned>(value & 0xFFFFFFFFu));
        EXPECT_EQ(expected, Io::toEightDigitHex(value));
        std::string text = "at ";
        Io::appendEightDigitHex(text, value);
        EXPECT_EQ(std::string("at ") + expected, text);
    }
}

}  // namespace
