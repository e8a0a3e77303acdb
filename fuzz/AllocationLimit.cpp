#include "AllocationLimit.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The sanitizer's own operator new reports a failed allocation as a fatal
// error instead of throwing std::bad_alloc. These replacements go through
// malloc (still watched by AddressSanitizer) and throw as the standard says.
// Every form of new and delete without alignment is replaced, so a block
// is always released by the allocator that handed it out.

namespace QuarnelFuzz {
namespace {
constexpr std::size_t unlimited = ~std::size_t(0);
std::atomic<std::size_t> allocationLimit{unlimited};

void* allocate(std::size_t bytes)
{
    if (bytes > allocationLimit.load(std::memory_order_relaxed)) return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}
}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes)
{
    allocationLimit.store(bytes, std::memory_order_relaxed);
}

AllocationLimit::~AllocationLimit()
{
    allocationLimit.store(unlimited, std::memory_order_relaxed);
}

}  // namespace QuarnelFuzz

void* operator new(std::size_t bytes)
{
    void* block = QuarnelFuzz::allocate(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* operator new[](std::size_t bytes)
{
    void* block = QuarnelFuzz::allocate(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return QuarnelFuzz::allocate(bytes);
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return QuarnelFuzz::allocate(bytes);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
