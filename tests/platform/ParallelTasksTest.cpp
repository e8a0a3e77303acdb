/*
 * Runs numbered tasks through runParallelTasks and checks what a caller may rely on: each index
 * runs once, a limit of one thread means in order on the calling thread, and an exception from a
 * task reaches the caller after the others have stopped.
 */
#include "platform/ParallelTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelTasks, RunsEveryTaskExactlyOnce)
{
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
        // Tasks may run on different threads, so each counter is atomic; a count of 0 must simply
        // return.
        std::vector<std::atomic<int>> runs(count);
        Platform::runParallelTasks(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(1, runs[i].load()) << "task " << i << " of " << count;
    }
}

TEST(ParallelTasks, OneThreadRunsTheTasksInOrderOnTheCaller)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> order;
    Platform::runParallelTasks(
        5,
        [&](std::size_t i) {
            EXPECT_EQ(caller, std::this_thread::get_id());
            // This unguarded push_back is sound only because the limit of 1 below keeps the tasks
            // on one thread.
            order.push_back(i);
        },
        1);
    EXPECT_EQ((std::vector<std::size_t>{0, 1, 2, 3, 4}), order);
}

TEST(ParallelTasks, RethrowsTheFailureOnceAllHaveStopped)
{
    std::atomic<int> running{0};
    EXPECT_THROW(Platform::runParallelTasks(200,
                                            [&](std::size_t i) {
                                                ++running;
                                                if (i == 37) {
                                                    // Taken back before the throw, since the line after
                                                    // the if is then skipped and the final count would
                                                    // stay at 1.
                                                    --running;
                                                    throw std::runtime_error("task 37");
                                                }
                                                --running;
                                            }),
                 std::runtime_error);
    // No task is still at work when the exception arrives.
    EXPECT_EQ(0, running.load());
}

}  // namespace
