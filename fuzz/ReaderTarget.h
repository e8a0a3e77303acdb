#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "AllocationLimit.h"
#include "ScratchFolder.h"

namespace QuarnelFuzz {

// The body the reader targets share: the input becomes the file fileName in
// a scratch folder of the target's own, its working folder, and
// readFile(fileName) reads it there, under the allocation limit of a reader
// run.
template <typename ReadFile>
int runReaderTarget(const char* purpose, const char* fileName, const std::uint8_t* data, std::size_t size,
                    ReadFile readFile)
{
    static const ScratchFolder scratch(purpose);
    static const bool entered = (scratch.enter(), true);
    (void)entered;
    const AllocationLimit limit(std::size_t(64) << 20);
    scratch.writeFile(fileName, data, size);
    readFile(fileName);
    return 0;
}

}  // namespace QuarnelFuzz
