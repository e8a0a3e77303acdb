#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/LargePages.h"

namespace {

using Advice = std::function<void(unsigned char*, std::size_t)>;

// Gives a block of `size` bytes the advice at several starts and lengths,
// some too small or too oddly placed to be acted on, then a fresh reserved
// block; the contents and the room must stay as they were.
void expectAdviceKeepsBlocks(const Advice& advise, std::size_t size)
{
    std::vector<unsigned char> block(size);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7 + 1);
    const struct {
        std::size_t offset;
        std::size_t bytes;
    } cases[] = {{0, 0}, {0, 1}, {1, size / 2}, {4095, size / 2 + 1}, {0, size}, {3, size - 3}};
    for (const auto& c : cases) advise(block.data() + c.offset, c.bytes);
    for (std::size_t i = 0; i < block.size(); ++i) {
        ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 + 1)) << "at " << i;
    }

    std::vector<unsigned char> fresh;
    fresh.reserve(size);
    advise(fresh.data(), fresh.capacity());
    fresh.resize(fresh.capacity(), 0x5A);
    EXPECT_EQ(fresh.front(), 0x5A);
    EXPECT_EQ(fresh.back(), 0x5A);
}

// Only advice: whatever block it is given, the memory keeps its contents and
// stays usable.
TEST(LargePages, AdviceLeavesEveryBlockAsItWas)
{
    Platform::preferLargePages(nullptr, 0);
    Platform::preferLargePages(nullptr, std::size_t{64} << 20);
    expectAdviceKeepsBlocks([](unsigned char* block, std::size_t bytes) { Platform::preferLargePages(block, bytes); },
                            (std::size_t{9} << 20) + 5);
}

// Pages given ahead of the writes change nothing either, also where a block
// is large enough to be split between cores.
TEST(LargePages, PopulatingLeavesEveryBlockAsItWas)
{
    Platform::populatePages(nullptr, std::size_t{64} << 20);
    expectAdviceKeepsBlocks([](unsigned char* block, std::size_t bytes) { Platform::populatePages(block, bytes); },
                            (std::size_t{72} << 20) + 5);
    Platform::returnFreedMemory();
}

}  // namespace
