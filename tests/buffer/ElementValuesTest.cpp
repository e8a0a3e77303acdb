/*
 * Runs copyElementValues and overlayElements on random elements and compares each result with a
 * plain loop or a value() call per element. Start offset, length and the share of unusual flags
 * vary independently, so a block-wise implementation meets its group borders and leftovers in many
 * combinations. Bytes and elements outside the requested range are checked too.
 */
#include "buffer/ElementValues.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Buffer::DataElement;

// Elements at random, most of them valid with flag 1 so that whole groups of
// sixteen take the fast path, with flags 0, 2 and 255 sprinkled in.
std::vector<DataElement> randomElements(std::size_t count, std::mt19937& random, unsigned oddOneIn)
{
    std::vector<DataElement> elements;
    for (std::size_t i = 0; i < count; ++i) {
        // Three of the oddOneIn possible picks give an unusual flag: with 4 that is three elements
        // in four, with 40 three in forty, with 1000000 hardly one.
        const unsigned pick = random() % oddOneIn;
        const std::uint8_t flag = pick == 0 ? 0 : pick == 1 ? 2 : pick == 2 ? 255 : 1;
        elements.emplace_back(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), flag);
    }
    return elements;
}

// Every length from 0 to 100 at every start offset within a group, and a
// few densities of invalid elements, against the element-wise definitions.
TEST(ElementValues, CopyAndOverlayMatchTheElementWiseRules)
{
    // The fixed seed lets a failing combination be reproduced by running the same build again.
    std::mt19937 random(2026);
    for (const unsigned oddOneIn : {4u, 40u, 1000000u}) {
        for (std::size_t offset = 0; offset < 16; ++offset) {
            for (std::size_t count = 0; count <= 100; ++count) {
                SCOPED_TRACE(testing::Message() << "offset " << offset << " count " << count << " odd " << oddOneIn);
                const std::vector<DataElement> source = randomElements(offset + count, random, oddOneIn);
                std::vector<std::uint8_t> values(count + 1, 0xA5);
                Buffer::copyElementValues(values.data(), source.data() + offset, count);
                for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(source[offset + i].value(), values[i]) << i;
                EXPECT_EQ(0xA5, values[count]) << "wrote past the end";

                // The extra element behind the range, like those before offset, stays unchanged in
                // expected, so a write outside the range fails the comparison below.
                std::vector<DataElement> targets = randomElements(offset + count + 1, random, oddOneIn);
                std::vector<DataElement> expected = targets;
                for (std::size_t i = 0; i < count; ++i) {
                    const DataElement& p = source[offset + i];
                    DataElement& e = expected[offset + i];
                    // Any non-zero flag counts as valid but is stored as 1: a source flag of 255
                    // arrives as 1. An invalid source leaves the target's flag alone, even a 2.
                    if (p.valid) {
                        e.data = p.data;
                        e.valid = 1;
                    } else {
                        e.filler = p.filler;
                    }
                }
                Buffer::overlayElements(targets.data() + offset, source.data() + offset, count);
                for (std::size_t i = 0; i < targets.size(); ++i) {
                    ASSERT_EQ(expected[i].data, targets[i].data) << i;
                    ASSERT_EQ(expected[i].filler, targets[i].filler) << i;
                    ASSERT_EQ(expected[i].valid, targets[i].valid) << i;
                }
            }
        }
    }
}

}  // namespace
