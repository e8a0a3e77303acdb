#include "platform/LargePages.h"

#include "platform/ParallelTasks.h"

#include <algorithm>
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr std::size_t hugePage = std::size_t{2} << 20;
// Each core takes a share of at least this many bytes.
constexpr std::size_t populateShare = std::size_t{4} << 20;
}  // namespace

void preferLargePages(const void* block, std::size_t bytes)
{
    // Smaller blocks cannot hold a whole huge page once aligned.
    if (block == nullptr || bytes < 2 * hugePage) return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + hugePage - 1) & ~static_cast<std::uintptr_t>(hugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~static_cast<std::uintptr_t>(hugePage - 1);
    if (last <= first) return;
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void populatePages(void* block, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    if (block == nullptr || bytes < PopulatedAtLeast) return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    // Shares meet on huge-page boundaries, so that no two cores fault the
    // same huge page.
    const std::size_t shares = std::min<std::size_t>(8, (last - first) / populateShare);
    const auto boundary = [&](std::size_t index) {
        if (index == shares) return last;
        const std::uintptr_t at = first + (last - first) / shares * index;
        return std::min(last, (at + hugePage - 1) & ~static_cast<std::uintptr_t>(hugePage - 1));
    };
    runParallelTasks(shares, [&](std::size_t index) {
        const std::uintptr_t from = index == 0 ? first : boundary(index);
        const std::uintptr_t to = boundary(index + 1);
        // Refused (an older kernel, no memory left): the pages come on first
        // write, as they would have.
        if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    });
#else
    (void)block;
    (void)bytes;
#endif
}

void releasePages(void* block, std::size_t bytes)
{
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (block == nullptr || last <= first) return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

}  // namespace Platform
