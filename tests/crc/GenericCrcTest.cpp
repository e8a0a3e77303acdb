// The published check values and the edge cases of the kernels and variants.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrcCatalog.h"
#include "crc/GenericCrc.h"
#include "crc/crcCrc16.h"
#include "crc/crcCrc32.h"
#include "crc/crcCrc8.h"

namespace {

using CrcCatalog::Bytes;
namespace G = Util::Crc::GenericCrc;

// One row of the kernel tables. The initial value is part of each case because the kernels take it
// from the caller. The complement kernels' rows all equal init minus the sum: 0x10 over the byte
// 0x20 gives 0xF0, and 0xFF over 03 00 00 gives 0xFC.
struct KernelCase {
    const char* kernel;
    std::uint32_t init;
    Bytes data;
    // The value after the kernel's final step, not the raw register. For calculateCrc16_ibm_sdlc,
    // init 0x1234 over no data expects 0xD3B7: the bits of 0x1234 reversed are 0x2C48, and the
    // complement of that is 0xD3B7.
    std::uint32_t expected;
};

// The bytes 0x31 to 0x39 add up to 477, or 0x1DD, so the sum rows can be checked by hand: 0xDD
// when cut to eight bits, 0x22 as its complement and 0x23 as its negation.
const Bytes checkDigits = CrcCatalog::asciiBytes("123456789");

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KernelCase. Without it a failing case would be shown as a dump of the raw object.
void PrintTo(const KernelCase& c, std::ostream* os)
{
    *os << c.kernel << " init 0x" << std::hex << c.init << " over " << std::dec << c.data.size() << " bytes";
}

class KernelCases : public ::testing::TestWithParam<KernelCase> {};

// Runs once for each row of each KernelCases table. Kernels are looked up by name, so one body
// serves all widths, with init and result held in 32 bits.
TEST_P(KernelCases, GiveTheExpectedValue)
{
    const KernelCase& c = GetParam();
    const CrcCatalog::Kernel* kernel = CrcCatalog::findKernel(c.kernel);
    // Stops at a misspelt or removed kernel name, before the null pointer is used in the next
    // line.
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(kernel->calculate(c.data, c.init), c.expected);
}

// Check values over "123456789" with the initial values the variants pass;
// the CRCs are catalogue entries (MODBUS, IBM-3740, IBM-SDLC, MPEG-2,
// ISO-HDLC, AUTOSAR, and XMODEM and ARC with init 0).
INSTANTIATE_TEST_SUITE_P(CheckValues, KernelCases, ::testing::Values(
    KernelCase{"calculateCrc8_Standard", 0, checkDigits, 0xDD},
    KernelCase{"calculateCrc8_OnesComplement", 0xFF, checkDigits, 0x22},
    KernelCase{"calculateCrc8_TwosComplement", 0, checkDigits, 0x23},
    KernelCase{"calculateCrc8_Eeprom", 0, checkDigits, 0x20},
    KernelCase{"calculateCrc16_Standard", 0, checkDigits, 0x01DD},
    KernelCase{"calculateCrc16_OnesComplement_BE", 0xFFFF, checkDigits, 0xFFFF},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, checkDigits, 0x0000},
    KernelCase{"calculateCrc16_OnesComplement_BE", 0xFFFF, CrcCatalog::asciiBytes("12345678"), 0x2F2B},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, CrcCatalog::asciiBytes("12345678"), 0x2F2C},
    KernelCase{"calculateCrc16_Legacy_Rok317_Pym3", 0xFFFF, checkDigits, 0x4B37},
    KernelCase{"calculateCrc16_Legacy_Rok317_Pym3", 0, checkDigits, 0xBB3D},
    KernelCase{"calculateCrc16_Ccitt", 0xFFFF, checkDigits, 0x29B1},
    KernelCase{"calculateCrc16_Ccitt", 0, checkDigits, 0x31C3},
    KernelCase{"calculateCrc16_ibm_sdlc", 0xFFFF, checkDigits, 0x906E},
    KernelCase{"calculateCrc32_Standard", 0, checkDigits, 0x000001DD},
    KernelCase{"calculateCrc32_Ethernet_Mpeg2", 0xFFFFFFFF, checkDigits, 0x0376E6E7},
    KernelCase{"calculateCrc32_Ethernet_Mpeg2", 0, checkDigits, 0x89A1897F},
    KernelCase{"calculateCrc32_Vector_AUTOSAR", 0xFFFFFFFF, checkDigits, 0xCBF43926},
    KernelCase{"calculateCrc32_ZEB_AUTOSAR_P4", 0xFFFFFFFF, checkDigits, 0x1697D06A}));

// Empty data returns the initial value after the kernel's final step.
INSTANTIATE_TEST_SUITE_P(EmptyData, KernelCases, ::testing::Values(
    KernelCase{"calculateCrc8_Standard", 0, {}, 0x00},
    KernelCase{"calculateCrc8_TwosComplement", 0, {}, 0x00},
    KernelCase{"calculateCrc8_OnesComplement", 0xFF, {}, 0xFF},
    KernelCase{"calculateCrc8_Eeprom", 0, {}, 0x00},
    KernelCase{"calculateCrc16_Standard", 0, {}, 0x0000},
    KernelCase{"calculateCrc16_OnesComplement_BE", 0xFFFF, {}, 0xFFFF},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, {}, 0x0000},
    KernelCase{"calculateCrc16_Legacy_Rok317_Pym3", 0xFFFF, {}, 0xFFFF},
    KernelCase{"calculateCrc16_Ccitt", 0xFFFF, {}, 0xFFFF},
    KernelCase{"calculateCrc16_ibm_sdlc", 0xFFFF, {}, 0x0000},
    KernelCase{"calculateCrc32_Standard", 0, {}, 0},
    KernelCase{"calculateCrc32_Ethernet_Mpeg2", 0xFFFFFFFF, {}, 0xFFFFFFFF},
    KernelCase{"calculateCrc32_Ethernet_Mpeg2", 0, {}, 0},
    KernelCase{"calculateCrc32_Vector_AUTOSAR", 0xFFFFFFFF, {}, 0},
    KernelCase{"calculateCrc32_ZEB_AUTOSAR_P4", 0xFFFFFFFF, {}, 0},
    // Non-trivial initial values survive empty input too.
    KernelCase{"calculateCrc16_ibm_sdlc", 0x1234, {}, 0xD3B7},
    KernelCase{"calculateCrc8_OnesComplement", 0x5A, {}, 0x5A},
    KernelCase{"calculateCrc32_Vector_AUTOSAR", 0x12345678, {}, 0xEDCBA987}));

// The word sums: odd lengths sum no word (no padding), carries out of bit 15
// are dropped (no end-around carry as in an Internet checksum).
INSTANTIATE_TEST_SUITE_P(WordSums, KernelCases, ::testing::Values(
    KernelCase{"calculateCrc16_OnesComplement_BE", 0xFFFF, {0x12, 0x34, 0x56}, 0xFFFF},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, {0x12, 0x34, 0x56}, 0x0000},
    KernelCase{"calculateCrc16_OnesComplement_BE", 0x1234, {0x12}, 0x1234},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0x1234, {0x12}, 0x1234},
    KernelCase{"calculateCrc16_OnesComplement_BE", 0xFFFF, {0x12, 0x34, 0x56, 0x78}, 0x9753},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, {0x12, 0x34, 0x56, 0x78}, 0x9754},
    KernelCase{"calculateCrc16_OnesComplement_BE", 0xFFFF, {0xFF, 0xFF, 0x00, 0x02}, 0xFFFE},
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, {0xFF, 0xFF, 0x00, 0x02}, 0xFFFF},
    // The first byte of a pair is the high byte.
    KernelCase{"calculateCrc16_TwosComplement_BE", 0, {0x01, 0x00}, 0xFF00}));

// Byte sums wrap at their width; the record checksums of the file formats.
INSTANTIATE_TEST_SUITE_P(SumsAndRecords, KernelCases, ::testing::Values(
    KernelCase{"calculateCrc8_Standard", 0, Bytes(300, 0xFF), 0xD4},
    KernelCase{"calculateCrc16_Standard", 0, Bytes(300, 0xFF), 0x2AD4},
    KernelCase{"calculateCrc32_Standard", 0, Bytes(300, 0xFF), 0x00012AD4},
    KernelCase{"calculateCrc32_Standard", 0xFFFFFFFF, {0x02}, 0x00000001},
    KernelCase{"calculateCrc8_TwosComplement", 0, {0x02, 0x00, 0x00, 0x04, 0x00, 0x01}, 0xF9},
    KernelCase{"calculateCrc8_OnesComplement", 0xFF, {0x03, 0x00, 0x00}, 0xFC},
    KernelCase{"calculateCrc8_TwosComplement", 0x10, {0x20}, 0xF0},
    KernelCase{"calculateCrc8_OnesComplement", 0x00, {0x01}, 0xFF}));

// Passes a start pointer and a length instead of a whole vector. The letters around the digits
// would change the result if a kernel read outside the slice it was given.
TEST(GenericCrcKernels, PointerFormMatchesVectorFormOnAnySlice)
{
    // The readers checksum a record in the middle of a line buffer.
    const Bytes line = CrcCatalog::asciiBytes("xx123456789yy");
    // Offset 2 skips "xx" and length 9 ends before "yy", so the result must be the check value of
    // "123456789" alone.
    EXPECT_EQ(G::calculateCrc32_Vector_AUTOSAR(line.data() + 2, 9, 0xFFFFFFFFu), 0xCBF43926u);
    EXPECT_EQ(G::calculateCrc8_TwosComplement(line.data() + 2, 9, 0), 0x23);
    EXPECT_EQ(G::calculateCrc8_OnesComplement(line.data() + 2, 9, 0xFF), 0x22);
    // With length 0 the pointer must not be read, so null is accepted and the initial value comes
    // back.
    EXPECT_EQ(G::calculateCrc16_Ccitt(nullptr, 0, 0xFFFF), 0xFFFF);
    // Eight bytes, because an odd length would sum no word. The words 0x3132, 0x3334, 0x3536 and
    // 0x3738 add up to 0xD0D4, and the negation of that is 0x2F2C.
    EXPECT_EQ(G::calculateCrc16_TwosComplement_BE(line.data() + 2, 8, 0), 0x2F2C);
}

// Unlike KernelCase this has no initial value, because each variant class brings its own. The
// result is the stored bytes, so their number and order are checked along with the value.
struct VariantCase {
    const char* variant;
    Bytes data;
    Bytes expected;
};

// Needed next to VariantCase for the same reason as the KernelCase overload: it makes the
// parameter readable in test output.
void PrintTo(const VariantCase& c, std::ostream* os)
{
    *os << c.variant << " over " << c.data.size() << " bytes";
}

class VariantCases : public ::testing::TestWithParam<VariantCase> {};

// A result such as 0x4B37 must come out as 37 4B. The vectors are compared whole, so a variant
// that returns too many or too few bytes fails as well.
TEST_P(VariantCases, StoreTheValueLeastSignificantByteFirst)
{
    const VariantCase& c = GetParam();
    const CrcCatalog::Variant* variant = CrcCatalog::findVariant(c.variant);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->calculateBytes(c.data), c.expected);
}

// These rows repeat the kernel check values in stored order, and so also fix which initial value a
// variant passes. crcCrc16_Legacy_Rok317_Pym3 must give 0x4B37, the kernel's result for 0xFFFF,
// and not 0xBB3D, its result for 0.
INSTANTIATE_TEST_SUITE_P(CheckValues, VariantCases, ::testing::Values(
    VariantCase{"crcCrc8_Standard", checkDigits, {0xDD}},
    VariantCase{"crcCrc8_OnesComplement", checkDigits, {0x22}},
    VariantCase{"crcCrc8_TwosComplement", checkDigits, {0x23}},
    VariantCase{"crcCrc8_Eeprom", checkDigits, {0x20}},
    VariantCase{"crcCrc16_Standard", checkDigits, {0xDD, 0x01}},
    VariantCase{"crcCrc16_OnesComplement_BE", checkDigits, {0xFF, 0xFF}},
    VariantCase{"crcCrc16_TwosComplement_BE", checkDigits, {0x00, 0x00}},
    VariantCase{"crcCrc16_Legacy_Rok317_Pym3", checkDigits, {0x37, 0x4B}},
    VariantCase{"crcCrc16_Ccitt", checkDigits, {0xB1, 0x29}},
    VariantCase{"crcCrc16_ibm_sdlc", checkDigits, {0x6E, 0x90}},
    VariantCase{"crcCrc32_Standard", checkDigits, {0xDD, 0x01, 0x00, 0x00}},
    VariantCase{"crcCrc32_Tolm", checkDigits, {0x7F, 0x89, 0xA1, 0x89}},
    VariantCase{"crcCrc32_Vector_AUTOSAR", checkDigits, {0x26, 0x39, 0xF4, 0xCB}},
    VariantCase{"crcCrc32_ZEB_AUTOSAR_P4", checkDigits, {0x6A, 0xD0, 0x97, 0x16}},
    VariantCase{"crcCrc32_Ethernet_Mpeg2", checkDigits, {0xE7, 0xE6, 0x76, 0x03}}));

// With no data only the initial value and the final step remain. crcCrc16_Ccitt keeps FF FF, while
// crcCrc16_ibm_sdlc complements the same start to 00 00.
INSTANTIATE_TEST_SUITE_P(EmptyData, VariantCases, ::testing::Values(
    VariantCase{"crcCrc8_OnesComplement", {}, {0xFF}},
    VariantCase{"crcCrc8_Standard", {}, {0x00}},
    VariantCase{"crcCrc16_Ccitt", {}, {0xFF, 0xFF}},
    VariantCase{"crcCrc16_ibm_sdlc", {}, {0x00, 0x00}},
    VariantCase{"crcCrc16_OnesComplement_BE", {}, {0xFF, 0xFF}},
    VariantCase{"crcCrc32_Tolm", {}, {0x00, 0x00, 0x00, 0x00}},
    VariantCase{"crcCrc32_Ethernet_Mpeg2", {}, {0xFF, 0xFF, 0xFF, 0xFF}},
    VariantCase{"crcCrc32_Vector_AUTOSAR", {}, {0x00, 0x00, 0x00, 0x00}}));

// Before any calculation the stored value is zero, not the initial value. The three classes are
// ones whose result over empty data is all FF, so the two states cannot be confused.
TEST(GenericCrcVariants, FreshObjectHoldsZeroOfItsWidth)
{
    // The parentheses matter: Bytes(1, 0) is one zero byte, while Bytes{1, 0} would be the two
    // bytes 1 and 0.
    EXPECT_EQ(G::crcCrc8_OnesComplement().getCrcBytes(), Bytes(1, 0));
    EXPECT_EQ(G::crcCrc16_Ccitt().getCrcBytes(), Bytes(2, 0));
    EXPECT_EQ(G::crcCrc32_Ethernet_Mpeg2().getCrcBytes(), Bytes(4, 0));
}

// Reuses one object for three calculations. If the register were carried over from one call to the
// next, the second result would depend on the unrelated text hashed first.
TEST(GenericCrcVariants, EachCalculationStartsFromScratch)
{
    G::crcCrc32_Vector_AUTOSAR variant;
    const Bytes other = CrcCatalog::asciiBytes("something else first");
    variant.calculateCrc(other.data(), other.size());
    variant.calculateCrc(checkDigits.data(), checkDigits.size());
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(variant.getCrcBytes(), (Bytes{0x26, 0x39, 0xF4, 0xCB}));
    // An empty calculation must also replace the previous result: 0xFFFFFFFF complemented is 0, so
    // the old check value may not remain.
    variant.calculateCrc(nullptr, 0);
    EXPECT_EQ(variant.getCrcBytes(), Bytes(4, 0));
}

TEST(GenericCrcVariants, UseTheirOwnInitialValueThroughTheBaseInterface)
{
    // Tolm and Ethernet_Mpeg2 share a kernel; only the initial value differs.
    G::crcCrc32_Tolm tolm;
    G::crcCrc32_Ethernet_Mpeg2 mpeg2;
    // The width is a template argument of the base, so only 32-bit variants fit into this array.
    G::genericCrcBase<32>* both[] = {&tolm, &mpeg2};
    for (G::genericCrcBase<32>* variant : both) {
        // The call names no initial value, so each object has to supply its own even when reached
        // through the base pointer.
        variant->calculateCrc(checkDigits.data(), checkDigits.size());
    }
    EXPECT_EQ(tolm.getCrcBytes(), (Bytes{0x7F, 0x89, 0xA1, 0x89}));
    EXPECT_EQ(mpeg2.getCrcBytes(), (Bytes{0xE7, 0xE6, 0x76, 0x03}));
}

}  // namespace
