// Memory image operations: range arithmetic near 2^64, the element rules of
// fill, extract and merge, and the exact report texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "support/CoutCapture.h"

namespace {

using Buffer::DataElement;
using Buffer::MemoryBuffer;
using QuarnelTest::CoutCapture;

// The highest 64-bit address. The end of a range, one past its last element, may equal it but not
// exceed it: 0xFFFFFFFFFFFFFF00 with length 0xFF is accepted, with 0x100 refused.
constexpr std::uint64_t maxAddress = std::numeric_limits<std::uint64_t>::max();

// Compares the raw fields, so a difference in the filler of a valid element counts as well,
// although such a filler does not show in the extracted bytes.
bool sameElement(const DataElement& a, const DataElement& b)
{
    return a.data == b.data && a.filler == b.filler && a.valid == b.valid;
}

// Turns a whole image into one string, so that a single EXPECT_EQ compares it and prints both
// sides on failure. The int conversions matter: a std::uint8_t would be streamed as a character.
std::string describe(const std::vector<DataElement>& elements)
{
    std::ostringstream text;
    for (const DataElement& e : elements) {
        text << '{' << int(e.data) << ',' << int(e.filler) << ',' << int(e.valid) << '}';
    }
    return text.str();
}

// A buffer at 0x100 of 0x10 elements whose elements all differ: even offsets
// valid {0x10+i, 0x80+i, 1}, odd offsets invalid {0, 0x80+i, 0}. The valid
// ones carry a filler byte too, so a test sees which bytes an operation keeps.
MemoryBuffer markedBuffer()
{
    MemoryBuffer buffer(0x100, 0x10);
    std::vector<DataElement> fillers;
    std::vector<DataElement> values;
    for (std::uint8_t i = 0; i < 0x10; ++i) {
        fillers.emplace_back(0, std::uint8_t(0x80 + i), 0);
        values.emplace_back(std::uint8_t(0x10 + i), std::uint8_t(0x80 + i), std::uint8_t(i % 2 == 0));
    }
    // Two fills are needed, in this order. A valid element writes data and flag but not the
    // filler, so the fillers go in first as invalid elements and survive under the valid ones.
    // Offset 2 ends as {0x12, 0x82, 1}; with the second fill alone its filler would stay 0.
    buffer.fillMemory(fillers, 0x100);
    buffer.fillMemory(values, 0x100);
    return buffer;
}

TEST(MemoryBufferConstructor, AcceptedRangesHoldZeroedElementsAndBigEndianOrder)
{
    struct Case { std::uint64_t start; std::uint64_t length; };
    const Case cases[] = {
        {0, 0}, {0, 1}, {0x100, 0x10}, {maxAddress, 0}, {maxAddress - 1, 1},
        {0xFFFFFFFFFFFFFF00ull, 0xFF},  // ends exactly at 2^64 - 1
    };
    for (const Case& c : cases) {
        CoutCapture capture;
        MemoryBuffer buffer(c.start, c.length);
        EXPECT_EQ(capture.text(), "") << c.start << "/" << c.length;
        EXPECT_EQ(buffer.getStartAddress(), c.start);
        EXPECT_EQ(buffer.getDataLength(), c.length);
        EXPECT_EQ(buffer.getByteOrder(), Buffer::BigEndian);
        // A refused range would also pass this loop, having no elements; the length check above is
        // what rules that out.
        for (const DataElement& e : buffer.dataElementsRef()) {
            ASSERT_TRUE(sameElement(e, DataElement(0, 0, 0)));
        }
    }
}

TEST(MemoryBufferConstructor, RefusedRangesReportAndStayEmptyAtTheirStart)
{
    const std::string notAddressable =
        "MemoryBuffer(Constructor-Operation). The sum of startAddress + dataLength are not addressable.\n"
        "  Nothing was filled!\n";
    const std::string tooLong =
        "MemoryBuffer(Constructor-Operation). The dataLength was bigger than MAX_ALLOWED_MEMORY_BUFFER_SIZE "
        "int(0xffffffff).\n"
        "  An empty Memorybuffer was created!\n";
    // The report is held by reference, so the two strings above must outlive the table.
    struct Case { std::uint64_t start; std::uint64_t length; const std::string& report; };
    // The limit itself is already too long: 0xFFFFFFFF is refused. For {1, maxAddress} both rules
    // are broken, as the sum wraps to 0 and the length exceeds the limit, yet just one report is
    // expected.
    const Case cases[] = {
        {0, 0xFFFFFFFFull, tooLong},
        {1, 0xFFFFFFFFull, tooLong},
        {0, 0x123456789ull, tooLong},  // the report names the limit, not the request
        {0xFFFFFFFF00000000ull, 0xFFFFFFFFull, tooLong},  // addressable, still too long
        {0xFFFFFFFFFFFFFF00ull, 0x200, notAddressable},
        {0xFFFFFFFFFFFFFF00ull, 0x100, notAddressable},
        {maxAddress, 1, notAddressable},
        {1, maxAddress, notAddressable},  // addressability is tested first
        {maxAddress, maxAddress, notAddressable},
    };
    for (const Case& c : cases) {
        CoutCapture capture;
        MemoryBuffer buffer(c.start, c.length);
        EXPECT_EQ(capture.text(), c.report) << c.start << "/" << c.length;
        // A refused buffer still keeps the requested start address; only its length falls to zero.
        EXPECT_EQ(buffer.getStartAddress(), c.start);
        EXPECT_EQ(buffer.getDataLength(), 0u);
        EXPECT_EQ(buffer.dataElementsRef().capacity(), 0u) << "a refused length must allocate nothing";
    }
}

TEST(MemoryBufferConstructor, CopyKeepsAllThreeFields)
{
    MemoryBuffer original = markedBuffer();
    // Little endian differs from the order a new buffer gets, so a copy that forgot this field
    // would be noticed.
    original.setByteOrder(Buffer::LittleEndian);
    MemoryBuffer copy(original);
    MemoryBuffer assigned;
    assigned = original;
    for (const MemoryBuffer* b : {&copy, &assigned}) {
        EXPECT_EQ(b->getStartAddress(), 0x100u);
        EXPECT_EQ(b->getByteOrder(), Buffer::LittleEndian);
        EXPECT_EQ(describe(b->getDataElements()), describe(original.getDataElements()));
    }
}

TEST(MemoryBufferRange, StartAndOnePastTheEndAreInRange)
{
    const MemoryBuffer buffer(0x100, 0x10);
    EXPECT_FALSE(buffer.isAddressInRange(0xFF));
    EXPECT_TRUE(buffer.isAddressInRange(0x100));
    EXPECT_TRUE(buffer.isAddressInRange(0x10F));
    // The address just behind the last element counts as in range. That is what lets fillMemory
    // and extractMemory accept a request for zero elements at the end, so a true result here does
    // not mean that an element exists at the address.
    EXPECT_TRUE(buffer.isAddressInRange(0x110));
    EXPECT_FALSE(buffer.isAddressInRange(0x111));
    EXPECT_FALSE(buffer.isAddressInRange(maxAddress));
    // The end of this buffer is maxAddress itself. Computing one address more would wrap to 0,
    // which is why address 0 is tested as well.
    const MemoryBuffer top(maxAddress - 4, 4);
    EXPECT_TRUE(top.isAddressInRange(maxAddress));
    EXPECT_FALSE(top.isAddressInRange(0));
}

TEST(MemoryBufferFill, PatternRepeatsAndInvalidElementsSetOnlyTheFiller)
{
    MemoryBuffer buffer = markedBuffer();
    const std::vector<DataElement> before = buffer.getDataElements();
    CoutCapture capture;
    // Five elements from a pattern of two: offsets 4, 6 and 8 take the first, 5 and 7 the second.
    // Offset 4 changes from {0x14, 0x84, 1} to {0xAA, 0x84, 1}, offset 5 from {0, 0x85, 0} to {0,
    // 0x55, 0}.
    buffer.fillMemory({DataElement(0xAA, 0x11, 1), DataElement(0x22, 0x55, 0)}, 0x104, 5);
    EXPECT_EQ(capture.text(), "");
    const std::vector<DataElement> after = buffer.getDataElements();
    for (std::size_t i = 0; i < after.size(); ++i) {
        DataElement expected = before[i];
        if (i >= 4 && i < 9) {
            if ((i - 4) % 2 == 0) {
                expected.data = 0xAA;  // filler untouched
                expected.valid = 1;
            } else {
                expected.filler = 0x55;  // data and valid untouched
            }
        }
        // The loop covers the whole buffer, so a fill that strays to offset 3 or 9 fails here too.
        EXPECT_TRUE(sameElement(after[i], expected)) << "offset " << i << ": " << describe({after[i]});
    }
}

TEST(MemoryBufferFill, PatternRestartsAtEveryCallAndTwoArgumentFormWritesItOnce)
{
    MemoryBuffer buffer(0, 8);
    const std::vector<DataElement> pattern = {DataElement(1, 0, 1), DataElement(2, 0, 1), DataElement(3, 0, 1)};
    buffer.fillMemory(pattern, 0, 4);
    // The first call stops after 1, 2, 3, 1. The second begins with 1 again instead of going on
    // with 2, because the position in the pattern is not kept between calls.
    buffer.fillMemory(pattern, 4, 4);
    std::vector<std::uint8_t> bytes;
    buffer.extractBytes(bytes, 0, 8);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 1, 1, 2, 3, 1}));

    MemoryBuffer once(0x10, 8);
    // Without a count the length of the pattern is used: three elements land at offsets 2 to 4 and
    // the rest keeps its zeros.
    once.fillMemory(pattern, 0x12);
    bytes.clear();
    once.extractBytes(bytes, 0x10, 8);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 1, 2, 3, 0, 0, 0}));
}

TEST(MemoryBufferFill, RefusedRequestsReportAndChangeNothing)
{
    const std::string emptyPattern =
        "MemoryBuffer(fillMemory-Operation). dataPattern was empty, so nothing is filled\n"
        "  Nothing was filled!\n";
    // This report gives the refused start in decimal but the permitted range in hexadecimal, so
    // the cases pass 0x111 as "273".
    const auto outOfRange = [](const std::string& decimal) {
        return "MemoryBuffer(fillMemory-Operation). StartAddress int (" + decimal +
               ") was not in range of memoryBuffer.\n"
               "  Possible max range could be from int [ 0x100 to 0x110].\n"
               "  Nothing was filled!\n";
    };
    const auto tooMany = [](const std::string& hex) {
        return "MemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0x" + hex + ") are too many.\n"
               "  Nothing was filled!\n";
    };
    const std::vector<DataElement> one = {DataElement(0xEE, 0xEE, 1)};
    struct Case { std::vector<DataElement> pattern; std::uint64_t start; std::uint64_t count; std::string report; };
    // The checks run in a fixed order: pattern, start address, count. A count of 0 therefore does
    // not excuse a start of 0x111. In the case with maxAddress elements, 0x108 plus the count
    // would wrap to 0x107 and look harmless, so the count has to be compared with the space left,
    // here 8.
    const Case cases[] = {
        {{}, 0x100, 4, emptyPattern},
        {{}, 0xFFFF, 4, emptyPattern},  // the empty pattern is tested before the range
        {one, 0xFF, 1, outOfRange("255")},
        {one, 0x111, 0, outOfRange("273")},
        {one, maxAddress, 1, outOfRange("18446744073709551615")},
        {one, 0x100, 0x11, tooMany("11")},
        {one, 0x10F, 2, tooMany("2")},
        {one, 0x110, 1, tooMany("1")},
        {one, 0x108, maxAddress, tooMany("ffffffffffffffff")},  // no wrap in start + count
        {one, 0x110, 0, ""},   // zero elements at the end: accepted, silent
        {one, 0x104, 0, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh buffer, so a wrong write in one cannot hide or cause a failure in
        // the next.
        MemoryBuffer buffer = markedBuffer();
        const std::string before = describe(buffer.getDataElements());
        CoutCapture capture;
        buffer.fillMemory(c.pattern, c.start, c.count);
        EXPECT_EQ(capture.text(), c.report) << c.start << "/" << c.count;
        EXPECT_EQ(describe(buffer.getDataElements()), before);
    }
}

TEST(MemoryBufferExtract, CopyKeepsValidDataAndInvalidFillerOnly)
{
    MemoryBuffer source = markedBuffer();
    // The source is switched to little endian to show that an extracted part does not inherit the
    // order: big endian is expected below.
    source.setByteOrder(Buffer::LittleEndian);
    CoutCapture capture;
    const MemoryBuffer part = source.extractMemory(0x103, 6);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(part.getStartAddress(), 0x103u);
    EXPECT_EQ(part.getDataLength(), 6u);
    EXPECT_EQ(part.getByteOrder(), Buffer::BigEndian);
    const std::vector<DataElement> elements = part.getDataElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::size_t offset = 3 + i;
        // The part is not an exact copy. A valid element loses its filler, so offset 4 turns from
        // {0x14, 0x84, 1} into {0x14, 0, 1}, while an invalid one such as offset 3 keeps its
        // filler 0x83. Code that needs all three fields cannot rely on extractMemory.
        const DataElement expected = offset % 2 == 0 ? DataElement(std::uint8_t(0x10 + offset), 0, 1)
                                                     : DataElement(0, std::uint8_t(0x80 + offset), 0);
        EXPECT_TRUE(sameElement(elements[i], expected)) << "offset " << offset << ": " << describe({elements[i]});
    }
}

TEST(MemoryBufferExtract, RangeChecksAndReports)
{
    const std::string tooLarge9 =
        "MemoryBuffer(extractMemory-Operation). Requested dataLength (0x9) are too large.\n"
        "  Nothing has been extracted!\n";
    // Unlike the report of fillMemory, this one prints the refused address in hexadecimal.
    const auto notInRange = [](const std::string& hex) {
        return "MemoryBuffer(extractMemory-Operation). StartAddress (0x" + hex + ") is not in range.\n"
               "  Possible max range could be from [0x100 to 0x110].\n"
               "  Nothing has been extracted!\n";
    };
    // Extracting zero elements inside the range is accepted and gives an empty buffer at the
    // requested start, but the empty-pattern report of fillMemory still appears on std::cout.
    const std::string emptyPattern =
        "MemoryBuffer(fillMemory-Operation). dataPattern was empty, so nothing is filled\n"
        "  Nothing was filled!\n";
    struct Case {
        std::uint64_t start, length;
        std::string report;
        std::uint64_t resultStart, resultLength;
    };
    // A refused request yields an empty buffer at address 0, not at the requested start. From
    // 0x108 eight elements remain, so a length of 9 is refused as a whole and not shortened to 8.
    const Case cases[] = {
        {0x100, 0x10, "", 0x100, 0x10},
        {0x10F, 1, "", 0x10F, 1},
        {0x110, 0, emptyPattern, 0x110, 0},
        {0x104, 0, emptyPattern, 0x104, 0},
        {0x111, 1, notInRange("111"), 0, 0},
        {0xFF, 1, notInRange("ff"), 0, 0},
        {maxAddress, 0, notInRange("ffffffffffffffff"), 0, 0},
        {0x108, 9, tooLarge9, 0, 0},
        {0x108, maxAddress,
         "MemoryBuffer(extractMemory-Operation). Requested dataLength (0xffffffffffffffff) are too large.\n"
         "  Nothing has been extracted!\n", 0, 0},
    };
    const MemoryBuffer source = markedBuffer();
    for (const Case& c : cases) {
        CoutCapture capture;
        const MemoryBuffer part = source.extractMemory(c.start, c.length);
        EXPECT_EQ(capture.text(), c.report) << c.start << "/" << c.length;
        EXPECT_EQ(part.getStartAddress(), c.resultStart);
        EXPECT_EQ(part.getDataLength(), c.resultLength);
    }
}

TEST(MemoryBufferExtract, WorksAtTheTopOfTheAddressSpace)
{
    MemoryBuffer source(maxAddress - 4, 4);
    source.fillMemory({DataElement(7, 0, 1)}, maxAddress - 4, 4);
    CoutCapture capture;
    // Start plus length is exactly maxAddress here, the largest end that can be expressed, so the
    // range check must accept equality.
    const MemoryBuffer part = source.extractMemory(maxAddress - 2, 2);
    EXPECT_EQ(capture.text(), "");
    // An ASSERT is used because the access to element 1 below would be out of bounds in a shorter
    // part.
    ASSERT_EQ(part.getDataLength(), 2u);
    EXPECT_EQ(part.getStartAddress(), maxAddress - 2);
    EXPECT_TRUE(sameElement(part.dataElementsRef()[1], DataElement(7, 0, 1)));
}

TEST(MemoryBufferExtractBytes, AppendsValuesOfRangesInsideAndNothingElseSilently)
{
    const MemoryBuffer source = markedBuffer();
    // The byte expected for an element: its data when valid, its filler when not. Offset 4 gives
    // 0x14, offset 5 gives 0x85.
    const auto valueAt = [](std::uint64_t offset) {
        return std::uint8_t(offset % 2 == 0 ? 0x10 + offset : 0x80 + offset);
    };
    struct Case { std::uint64_t start, length; std::uint64_t firstOffset, count; };
    // A range that is only partly inside adds nothing at all: {0x10F, 2} does not even deliver the
    // byte at 0x10F. In the wrapping case 0x100 + maxAddress comes to 0xFF, which a plain
    // comparison of the sum with the end would let through.
    const Case cases[] = {
        {0x100, 0x10, 0, 0x10},
        {0x105, 3, 5, 3},
        {0x110, 0, 0, 0},
        {0xFF, 2, 0, 0},           // one address before the buffer
        {0x10F, 2, 0, 0},          // one address past the end
        {0x111, 0, 0, 0},          // starts past the end
        {0x100, maxAddress, 0, 0}, // start + length wraps
        {maxAddress, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // The two bytes already present show that extractBytes appends and leaves the earlier
        // content alone, also when it adds nothing.
        std::vector<std::uint8_t> bytes = {0xC0, 0xDE};
        CoutCapture capture;
        source.extractBytes(bytes, c.start, c.length);
        EXPECT_EQ(capture.text(), "");
        std::vector<std::uint8_t> expected = {0xC0, 0xDE};
        for (std::uint64_t i = 0; i < c.count; ++i) expected.push_back(valueAt(c.firstOffset + i));
        EXPECT_EQ(bytes, expected) << c.start << "/" << c.length;
    }
}

TEST(MemoryBufferExtractBytes, RepeatedCallsConcatenateWithGeometricGrowth)
{
    MemoryBuffer source(0, 4);
    source.fillMemory({DataElement(1, 0, 1), DataElement(2, 0, 1), DataElement(3, 0, 1), DataElement(4, 0, 1)}, 0);
    std::vector<std::uint8_t> bytes;
    std::size_t reallocations = 0;
    const std::uint8_t* last = nullptr;
    for (int i = 0; i < 1000; ++i) {
        source.extractBytes(bytes, 1, 2);
        // A changed data pointer reveals a reallocation; the first allocation counts too, as last
        // starts as null. Doubling from 2 bytes reaches 2048 after eleven allocations, and growth
        // by half needs eighteen, so the limit of 20 leaves room for either.
        if (bytes.data() != last) {
            ++reallocations;
            last = bytes.data();
        }
    }
    ASSERT_EQ(bytes.size(), 2000u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1999], 3);
    EXPECT_LT(reallocations, 20u) << "an exact reserve per call would reallocate every time";
}

TEST(MemoryBufferMerge, OverlaysWholeElementsWhereTheRangesOverlap)
{
    // Target at 0x100..0x110 of valid 0xAA; source elements all invalid with
    // filler 0x55, so every copied element visibly replaces a valid one.
    struct Case { std::uint64_t sourceStart, sourceLength, firstOffset, count; };
    const Case cases[] = {
        {0x0F0, 0x10, 0, 0},     // ends exactly at the target's start
        {0x110, 0x10, 0, 0},     // starts exactly at the target's end
        {0x000, 0x20, 0, 0},     // wholly before
        {0x200, 0x20, 0, 0},     // wholly after
        {0x0F8, 0x10, 0, 8},     // overlaps the front
        {0x10C, 0x10, 0xC, 4},   // overlaps the back
        {0x104, 0x04, 4, 4},     // inside
        {0x000, 0x400, 0, 0x10}, // covers
        {0x104, 0, 0, 0},        // empty source
    };
    for (const Case& c : cases) {
        MemoryBuffer target(0x100, 0x10);
        target.fillMemory({DataElement(0xAA, 0x01, 1)}, 0x100, 0x10);
        // This second fill adds the filler 0x01 without touching data or flag, so the target
        // elements become {0xAA, 0x01, 1}. The first fill could not do it, since a valid element
        // does not write its filler.
        target.fillMemory({DataElement(0, 0x01, 0)}, 0x100, 0x10);
        MemoryBuffer source(c.sourceStart, c.sourceLength);
        source.fillMemory({DataElement(0, 0x55, 0)}, c.sourceStart, c.sourceLength);
        // Capturing starts after the buffers are prepared, so the empty text is a statement about
        // the merge alone.
        CoutCapture capture;
        // Merging differs from filling: an invalid source element replaces data, filler and flag,
        // where fillMemory would change the filler only. A source at 0x0F8 of 0x10 elements
        // reaches 0x107 and so replaces offsets 0 to 7.
        target.mergeMemoryBuffer(source);
        EXPECT_EQ(capture.text(), "");
        const std::vector<DataElement> elements = target.getDataElements();
        for (std::uint64_t i = 0; i < elements.size(); ++i) {
            const bool copied = i >= c.firstOffset && i < c.firstOffset + c.count;
            const DataElement expected = copied ? DataElement(0, 0x55, 0) : DataElement(0xAA, 0x01, 1);
            EXPECT_TRUE(sameElement(elements[i], expected))
                << "source " << c.sourceStart << "/" << c.sourceLength << " offset " << i;
        }
        EXPECT_EQ(target.getStartAddress(), 0x100u);
        EXPECT_EQ(target.getDataLength(), 0x10u);
    }
}

TEST(MemoryBufferMerge, CopiesDataFillerAndValidTogether)
{
    MemoryBuffer target(0x100, 0x10);
    const MemoryBuffer source = markedBuffer();
    // Both ranges are the same, so the target must become identical to the source, including the
    // fillers under valid elements that extractMemory would drop.
    target.mergeMemoryBuffer(source);
    EXPECT_EQ(describe(target.getDataElements()), describe(source.getDataElements()));
    EXPECT_EQ(target.getByteOrder(), Buffer::BigEndian);
}

TEST(MemoryBufferMerge, AtTheTopOfTheAddressSpace)
{
    MemoryBuffer target(maxAddress - 8, 8);
    // Both buffers end exactly at maxAddress. The source covers the last two target elements,
    // offsets 6 and 7, and the overlap has to be found without an end address that wraps.
    MemoryBuffer source(maxAddress - 2, 2);
    source.fillMemory({DataElement(9, 0, 1)}, maxAddress - 2, 2);
    target.mergeMemoryBuffer(source);
    std::vector<std::uint8_t> bytes;
    target.extractBytes(bytes, maxAddress - 8, 8);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 9, 9}));
}

// The front-to-back build must give what the constructor and one merge per
// source give, reports included, whether the sources overlap or not.
TEST(MemoryBufferMergedImage, EqualsTheConstructorAndOneMergePerSource)
{
    struct Source { std::uint64_t start, length; std::uint8_t mark; };
    struct Case { std::uint64_t start, length; std::vector<Source> sources; };
    // Sources are applied in list order. With {0x100, 0x30} and {0x120, 0x20} the addresses 0x120
    // to 0x12F belong to whichever comes last. The final two ranges are refused by the
    // constructor, which leaves an empty buffer for the merges and a report that mergedImage must
    // print as well.
    const Case cases[] = {
        {0x100, 0x40, {}},                                              // no source
        {0x100, 0x40, {{0x100, 0x20, 1}, {0x120, 0x20, 2}}},            // tiling halves
        {0x100, 0x40, {{0x120, 0x20, 2}, {0x100, 0x20, 1}}},            // halves, high one first
        {0x100, 0x40, {{0x108, 0x08, 1}, {0x130, 0x04, 2}}},            // gaps before, between, after
        {0x100, 0x40, {{0x0F0, 0x20, 1}, {0x138, 0x100, 2}}},           // sources reach past both ends
        {0x100, 0x40, {{0x000, 0x10, 1}, {0x200, 0x10, 2}}},            // sources outside the range
        {0x100, 0x40, {{0x100, 0x30, 1}, {0x120, 0x20, 2}}},            // overlap: the later one wins
        {0x100, 0x40, {{0x120, 0x20, 2}, {0x100, 0x30, 1}}},            // overlap: the earlier one loses
        {0x100, 0x40, {{0x110, 0x00, 1}, {0x100, 0x40, 2}}},            // an empty source
        {0x100, 0x00, {{0x100, 0x20, 1}}},                              // an empty range
        {maxAddress - 8, 8, {{maxAddress - 4, 4, 1}, {maxAddress - 8, 2, 2}}},  // at the top
        {maxAddress - 8, 9, {{maxAddress - 8, 4, 1}}},                  // not addressable
        {0, Buffer::MAX_ALLOWED_MEMORY_BUFFER_SIZE, {{0, 4, 1}}},       // too long
    };
    for (const Case& c : cases) {
        std::vector<MemoryBuffer> sources;
        for (const Source& source : c.sources) {
            sources.emplace_back(source.start, source.length);
            // Valid and invalid elements alike, each with its own filler.
            sources.back().fillMemory({DataElement(0, std::uint8_t(0x80 | source.mark), 0)}, source.start,
                                      source.length);
            // The filler has to be written before this fill, whose valid elements set just data
            // and flag: with mark 1 the even offsets end as {1, 0x81, 1}.
            sources.back().fillMemory({DataElement(source.mark, 0, 1), DataElement(0, 0, 0)}, source.start,
                                      source.length);
        }
        // The pointers are taken in a separate loop once sources is complete. Each emplace_back
        // above may move the vector's elements and would leave earlier pointers dangling.
        std::vector<const MemoryBuffer*> pointers;
        for (const MemoryBuffer& source : sources) pointers.push_back(&source);

        MemoryBuffer expected;
        std::string expectedText;
        {
            // Each side is built in its own scope with its own capture, so the reports of the two
            // ways can be held against each other.
            CoutCapture capture;
            expected = MemoryBuffer(c.start, c.length);
            for (const MemoryBuffer* source : pointers) expected.mergeMemoryBuffer(*source);
            expectedText = capture.text();
        }
        MemoryBuffer built;
        std::string builtText;
        {
            CoutCapture capture;
            built = MemoryBuffer::mergedImage(c.start, c.length, pointers);
            builtText = capture.text();
        }
        EXPECT_EQ(builtText, expectedText) << "range " << c.start << "/" << c.length;
        EXPECT_EQ(built.getStartAddress(), expected.getStartAddress());
        EXPECT_EQ(built.getByteOrder(), expected.getByteOrder());
        EXPECT_EQ(describe(built.getDataElements()), describe(expected.getDataElements()))
            << "range " << c.start << "/" << c.length;
    }
}

TEST(MemoryBufferStartAddress, MovesOnlyWhileTheWholeRangeStaysAddressable)
{
    struct Case { std::uint64_t length, newStart; bool accepted; std::string report; };
    // The highest start allowed is maxAddress minus the length: for 0x10 elements
    // 0xFFFFFFFFFFFFFFEF is accepted and the next address refused. An empty buffer may therefore
    // sit at maxAddress itself.
    const Case cases[] = {
        {0x10, 0, true, ""},
        {0x10, 0xFFFFFFFFFFFFFFEFull, true, ""},
        {0x10, 0xFFFFFFFFFFFFFFF0ull, false,
         "MemoryBuffer(setStartingAddress-Operation). StartAddress (0xfffffffffffffff0) is to big.\n"
         "  Possible max startAddress for this object is (0xffffffffffffffef).\n"
         "  StartAddress has not been changed!\n"},
        {0, maxAddress, true, ""},
        {1, maxAddress, false,
         "MemoryBuffer(setStartingAddress-Operation). StartAddress (0xffffffffffffffff) is to big.\n"
         "  Possible max startAddress for this object is (0xfffffffffffffffe).\n"
         "  StartAddress has not been changed!\n"},
    };
    for (const Case& c : cases) {
        MemoryBuffer buffer(0x1234, c.length);
        CoutCapture capture;
        buffer.setStartingAddress(c.newStart);
        EXPECT_EQ(capture.text(), c.report);
        EXPECT_EQ(buffer.getStartAddress(), c.accepted ? c.newStart : 0x1234u);
        EXPECT_EQ(buffer.getDataLength(), c.length);
    }
}

TEST(MemoryBufferReports, LeaveStdCoutPrintingDecimalAfterwards)
{
    std::ostringstream captured;
    // Only the stream buffer is exchanged. The format flags belong to std::cout itself, so a
    // hexadecimal setting left behind by a report would still act on the 255 printed below and
    // turn it into "ff".
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    MemoryBuffer buffer(0x100, 0x10);
    // This call and the extraction after it are both refused, and both reports contain hexadecimal
    // numbers, which is what could leave the flag set.
    buffer.setStartingAddress(maxAddress);
    (void)buffer.extractMemory(0x1000, 1);
    std::cout << 255 << '\n';
    // The old buffer must be back before captured is destroyed, or std::cout would go on writing
    // into a dead object.
    std::cout.rdbuf(saved);
    const std::string text = captured.str();
    EXPECT_EQ(text.substr(text.size() - 4), "255\n");
}

}  // namespace
