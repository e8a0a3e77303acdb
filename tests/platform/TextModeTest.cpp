/*
 * Checks the conversion between LF text and text-mode bytes in both directions. Decoding works in
 * place, folds CR LF to LF and cuts the text at the first Ctrl-Z; encoding returns a new string.
 */
#include "platform/TextMode.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string raw;
    std::string text;
};

class DecodeTextMode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextMode, FoldsLineEndsAndStopsAtCtrlZ)
{
    std::string bytes = GetParam().raw;
    Platform::decodeTextMode(bytes);
    EXPECT_EQ(bytes, GetParam().text);
}

// The CtrlZEnds literal is split because the hex escape would otherwise swallow the c and d that
// follow. NulKept passes its length, as a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextMode,
    ::testing::Values(
        DecodeCase{"Empty", "", ""},
        DecodeCase{"PlainLf", "a\nb\n", "a\nb\n"},
        DecodeCase{"CrLf", "a\r\nb\r\n", "a\nb\n"},
        DecodeCase{"LoneCrStays", "a\rb\r", "a\rb\r"},
        DecodeCase{"CrCrLfKeepsFirst", "a\r\r\nb", "a\r\nb"},
        DecodeCase{"CtrlZEnds", "ab\x1A" "cd\r\n", "ab"},
        DecodeCase{"OnlyCtrlZ", "\x1A", ""},
        DecodeCase{"CrBeforeCtrlZ", "a\r\x1A\n", "a\r"},
        DecodeCase{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeTextMode, EveryLineFeedBecomesCrLf)
{
    EXPECT_EQ(Platform::encodeTextMode(""), "");
    EXPECT_EQ(Platform::encodeTextMode("a\nb"), "a\r\nb");
    EXPECT_EQ(Platform::encodeTextMode("\n\n"), "\r\n\r\n");
    // An existing carriage return is not special on writing.
    EXPECT_EQ(Platform::encodeTextMode("a\r\n"), "a\r\r\n");
}

TEST(TextMode, DecodeUndoesEncode)
{
    // The round trip needs a text without Ctrl-Z, because decoding would cut it there.
    const std::string text = ":10000000\n:00000001FF\nlast";
    std::string bytes = Platform::encodeTextMode(text);
    Platform::decodeTextMode(bytes);
    EXPECT_EQ(bytes, text);
}

}  // namespace
