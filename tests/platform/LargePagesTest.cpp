#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/LargePages.h"

namespace {

// Only advice: whatever block it is given, the memory keeps its contents and
// stays usable, also for blocks too small or too oddly placed to be advised.
TEST(LargePages, AdviceLeavesEveryBlockAsItWas)
{
    Platform::preferLargePages(nullptr, 0);
    Platform::preferLargePages(nullptr, std::size_t{64} << 20);

    std::vector<unsigned char> block(std::size_t{9} << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7 + 1);
    const struct {
        std::size_t offset;
        std::size_t bytes;
    } cases[] = {{0, 0}, {0, 1}, {1, 4 << 20}, {4095, (4 << 20) + 1}, {0, block.size()}, {3, block.size() - 3}};
    for (const auto& c : cases) Platform::preferLargePages(block.data() + c.offset, c.bytes);

    for (std::size_t i = 0; i < block.size(); ++i) {
        ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 + 1)) << "at " << i;
    }
    std::vector<unsigned char> fresh;
    fresh.reserve(std::size_t{8} << 20);
    Platform::preferLargePages(fresh.data(), fresh.capacity());
    fresh.resize(fresh.capacity(), 0x5A);
    EXPECT_EQ(fresh.front(), 0x5A);
    EXPECT_EQ(fresh.back(), 0x5A);
}

}  // namespace
