#pragma once

#include <cstddef>

namespace Platform {

// Asks the kernel to back a large block of memory that has been reserved
// but not yet touched with huge pages. An image of tens of megabytes would
// otherwise take one page fault per 4 KiB when it is first written, which
// costs more than writing it. Only advice: the contents, the size and every
// result stay the same, and where the kernel declines nothing changes.
void preferLargePages(const void* block, std::size_t bytes);

// Gives a reserved block that is about to be written whole its pages now,
// several cores at a time. The kernel clears every page it hands out, and a
// block first written by one thread would have that one core clear all of
// them (on a virtual machine the host backs each page on first touch as
// well, which costs still more). Only advice, like preferLargePages: small
// blocks, and kernels without the request, get their pages as before.
void populatePages(void* block, std::size_t bytes);
// Blocks smaller than this get no pages ahead: the threads would cost more
// than they save. Callers that populate a block in steps make each step at
// least this long.
constexpr std::size_t PopulatedAtLeast = std::size_t{32} << 20;

// Gives the pages wholly inside a block back to the system while the block
// stays allocated: for data that has been used up before the block is freed.
// The contents of those pages are lost (they read as zeros afterwards).
void releasePages(void* block, std::size_t bytes);

// Gives back to the system the memory that freed blocks leave inside the
// allocator's arenas. After a phase that made and dropped many blocks of a
// few hundred kilobytes (reading a file), the allocator keeps them for reuse;
// the next phase (the image, the output) would otherwise sit on top of them.
void returnFreedMemory();

}  // namespace Platform
