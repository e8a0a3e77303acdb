// Any file through format detection and the reader it picks, then the same
// bytes through the forced raw reader.
#include <cstddef>
#include <cstdint>
#include <new>

#include "AllocationLimit.h"
#include "ReaderProbe.h"
#include "ScratchFolder.h"
#include "io/import/GenericInFile.h"

namespace {
QuarnelFuzz::ScratchFolder* scratch = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QuarnelFuzz::ScratchFolder folder("detect");
    scratch = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QuarnelFuzz::AllocationLimit limit(std::size_t(64) << 20);
    const std::string name = scratch->pathOf("input");
    scratch->writeFile("input", data, size);
    {
        Io::Import::GenericInFile detected(name.c_str());
        QuarnelFuzz::probeReader(detected, data, size);
    }
    Io::Import::GenericInFile raw(name.c_str(), Io::Import::GenericInFile::ForceRawBinary());
    QuarnelFuzz::probeReader(raw, data, size);
    return 0;
}
