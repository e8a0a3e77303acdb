#include "platform/LargePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr std::size_t hugePage = std::size_t{2} << 20;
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

void releasePages(void* block, std::size_t bytes)
{
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (block == nullptr || last <= first) return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace Platform
