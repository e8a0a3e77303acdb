#pragma once

#include <cstddef>

namespace Platform {

// Asks the kernel to back a large block of memory that has been reserved
// but not yet touched with huge pages. An image of tens of megabytes would
// otherwise take one page fault per 4 KiB when it is first written, which
// costs more than writing it. Only advice: the contents, the size and every
// result stay the same, and where the kernel declines nothing changes.
void preferLargePages(const void* block, std::size_t bytes);

// Gives the pages wholly inside a block back to the system while the block
// stays allocated: for data that has been used up before the block is freed.
// The contents of those pages are lost (they read as zeros afterwards).
void releasePages(void* block, std::size_t bytes);

}  // namespace Platform
