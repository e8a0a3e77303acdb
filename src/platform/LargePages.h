#pragma once

#include <cstddef>

namespace Platform {

// Asks the kernel to back a large block of memory that has been reserved
// but not yet touched with huge pages. An image of tens of megabytes would
// otherwise take one page fault per 4 KiB when it is first written, which
// costs more than writing it. Only advice: the contents, the size and every
// result stay the same, and where the kernel declines nothing changes.
void preferLargePages(const void* block, std::size_t bytes);

}  // namespace Platform
