// The worker thread with a large stack and the stack-room guard that deep
// recursion relies on (the stop on an overflow: StackOverflowWatchTest).
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <thread>

#include "platform/BigStackThread.h"

namespace {

const std::size_t mebibyte = std::size_t(1) << 20;

// Recurses until the guard says stop; returns the depth reached. The work
// after the call keeps the compiler from turning the recursion into a loop.
__attribute__((noinline)) std::size_t recurseWhileRoom(std::size_t depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (!Platform::stackHasRoom(mebibyte)) return depth;
    const std::size_t reached = recurseWhileRoom(depth + 1);
    return reached + std::size_t(frame[0] & 0);
}

TEST(BigStackThread, RunsWorkAndWaitsForIt)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id worker;
    bool roomy = false;
    Platform::runWithBigStack([&] {
        worker = std::this_thread::get_id();
        roomy = Platform::stackHasRoom(512 * mebibyte);
    });
    EXPECT_NE(worker, caller);
    EXPECT_TRUE(roomy);
}

TEST(BigStackThread, DefaultStackThreadIsReusedAndReentrant)
{
    std::thread::id first;
    std::thread::id second;
    std::thread::id nested;
    Platform::runWithBigStack([&] { first = std::this_thread::get_id(); });
    Platform::runWithBigStack([&] {
        second = std::this_thread::get_id();
        // Work handed over from the worker itself runs in place.
        Platform::runWithBigStack([&] { nested = std::this_thread::get_id(); });
    });
    EXPECT_EQ(first, second);
    EXPECT_EQ(nested, second);
}

TEST(BigStackThread, RethrowsInTheCaller)
{
    EXPECT_THROW(Platform::runWithBigStack([] { throw std::runtime_error("inside"); }), std::runtime_error);
    EXPECT_THROW(Platform::runWithBigStack([] { throw std::runtime_error("inside"); }, 8 * mebibyte),
                 std::runtime_error);
    // The worker survives a failure.
    bool ran = false;
    Platform::runWithBigStack([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(BigStackThread, GuardStopsRecursionBeforeTheStackEnds)
{
    // A small stack of its own: the recursion must end by the guard, not
    // by an overflow, and it must have used most of the stack.
    std::size_t depth = 0;
    Platform::runWithBigStack([&] { depth = recurseWhileRoom(0); }, 16 * mebibyte);
    EXPECT_GT(depth, 4000u);
    EXPECT_LT(depth, 16000u);
}

}  // namespace
