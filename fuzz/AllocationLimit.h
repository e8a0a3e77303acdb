#pragma once

#include <cstddef>

namespace QuarnelFuzz {

// Every operator new of a fuzz target above this many bytes throws
// std::bad_alloc, as it would on a machine whose memory has run out. Scripts
// and image files may legitimately ask for images of 12 GiB; the fuzzer must
// see the tool's report of that, not an allocator abort or the OOM killer.
// The limit holds only while one of these lives (libFuzzer's own start-up
// asks for more); one per run of a target.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace QuarnelFuzz
