// The stop on a stack overflow: wherever the big stack's work runs, an
// overflow ends the process with a message and exit code 254, and any other
// fault keeps its own handling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <thread>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/BigStackThread.h"
#include "platform/StackOverflowWatch.h"

namespace {

const std::size_t mebibyte = std::size_t(1) << 20;

// Recurses without looking: only the stack's end stops it (no stack holds
// the depth of the formal end).
__attribute__((noinline)) std::size_t recurseBlindly(std::size_t depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth == std::size_t(1) << 40) return depth;
    const std::size_t reached = recurseBlindly(depth + 1);
    return reached + std::size_t(frame[0] & 0);
}

TEST(StackOverflowWatchDeathTest, OverflowEndsTheRunWithAMessage)
{
    // Recursion that no guard checks (as in libstdc++'s regular
    // expressions) ends the process with the failure exit code and a
    // message on standard output, not with a crash. The message is sent to
    // standard error here so that the death test can see it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Platform::runWithBigStack([] { recurseBlindly(0); }, 16 * mebibyte);
        },
        ::testing::ExitedWithCode(254), "Error: Out of stack space: the script text is too long");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Platform::runWithBigStack([] { recurseBlindly(0); });
        },
        ::testing::ExitedWithCode(254), "Error: Out of stack space");
}

TEST(StackOverflowWatchDeathTest, TheEpilogueRunsAfterTheMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Platform::setOverflowEpilogue([] {
                static const char line[] = "closing line\n";
                const ssize_t written = write(STDOUT_FILENO, line, sizeof line - 1);
                (void)written;
            });
            Platform::runWithBigStack([] { recurseBlindly(0); }, 16 * mebibyte);
        },
        ::testing::ExitedWithCode(254), ::testing::HasSubstr("expression !\nclosing line\n"));
}

// Leaves the process a few MiB of address space beyond what it holds, too
// little for any worker stack.
void leaveNoRoomForAThread()
{
    std::FILE* const statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) _exit(2);
    std::fclose(statm);
    const rlim_t bytes = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + 4 * mebibyte;
    const struct rlimit limit = {bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
}

TEST(StackOverflowWatchDeathTest, WithoutAnyThreadTheCallerRunsTheWorkWatched)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer cannot run under an address-space limit";
#endif
    // The work that fits runs on the calling thread; an overflow there ends
    // as on the big stack, not with a crash.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            leaveNoRoomForAThread();
            const std::thread::id caller = std::this_thread::get_id();
            std::thread::id runner;
            Platform::runWithBigStack([&] { runner = std::this_thread::get_id(); });
            if (runner != caller) _exit(3);
            Platform::runWithBigStack([] { recurseBlindly(0); });
        },
        ::testing::ExitedWithCode(254), "Error: Out of stack space");
}

TEST(StackOverflowWatchDeathTest, OtherFaultsKeepTheirOwnHandling)
{
    // A fault outside the guard is not taken for an overflow: it ends the
    // process the way it would without us (by the signal, or by the
    // sanitizer's report in that build).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    void* const page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(MAP_FAILED, page);
    const auto notOurExit = [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 254); };
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Platform::runWithBigStack([page] { *static_cast<volatile int*>(page) = 1; });
        },
        notOurExit, ::testing::Not(::testing::HasSubstr("Out of stack space")));
    munmap(page, 4096);
}

}  // namespace
