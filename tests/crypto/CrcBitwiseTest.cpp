/*
 * Feeds text to a bitwise CRC-16 in pieces of different sizes and checks that the result depends
 * only on the bytes, not on how they were split. The calls go in the order reset, update as often
 * as needed, then finish, which writes the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "crypto/crc_bitwise.h"

namespace {

typedef obru::crypto::stream::crc::crc_bitwise<16, 0x1021, 0xFFFF, 0xFFFF, true, true> crc16_ibm_sdlc;

unsigned short crcOf(const std::string& text, std::size_t piece)
{
    crc16_ibm_sdlc crc;
    crc.reset();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // The piece size must not be 0, or the loop would not advance. Empty text makes no update at
    // all.
    for (std::size_t at = 0; at < text.size(); at += piece) {
        crc.update(bytes + at, std::min(piece, text.size() - at));
    }
    // A start value that no case expects, so a finish that failed to write its result would be
    // noticed even for empty text.
    unsigned short out = 0xABCD;
    crc.finish(out);
    return out;
}

TEST(CrcBitwise, CatalogueValuesOfCrc16IbmSdlc)
{
    struct Case {
        const char* text;
        unsigned short expected;
    };
    // Check value of the CRC catalogue and values of crcmod's x-25 preset.
    const Case cases[] = {{"", 0x0000}, {"123456789", 0x906E}, {"A", 0xA3F5}, {"abc", 0x9E25}};
    for (const Case& c : cases) {
        for (std::size_t piece : {1, 2, 100}) {
            EXPECT_EQ(crcOf(c.text, piece), c.expected) << c.text << " in pieces of " << piece;
        }
    }
}

TEST(CrcBitwise, ValueIsTheRegisterAndFinishTransformsItOnce)
{
    crc16_ibm_sdlc crc;
    // Before reset the register is 0, not the initial value 0xFFFF, so reset has to come before
    // the first update.
    EXPECT_EQ(crc.value(), 0x0000);
    crc.reset();
    EXPECT_EQ(crc.value(), 0xFFFF);
    const std::string digits = "123456789";
    crc.update(reinterpret_cast<const unsigned char*>(digits.data()), digits.size());
    unsigned short out = 0;
    crc.finish(out);
    EXPECT_EQ(out, 0x906E);
    // The final transformation is stored in the register too, so value() now agrees with what
    // finish wrote.
    EXPECT_EQ(crc.value(), 0x906E);
}

}  // namespace
