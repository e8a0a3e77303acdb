// An Intel HEX file of any content, read and asked for its images.
#include <cstddef>
#include <cstdint>

#include "AllocationLimit.h"
#include "ReaderProbe.h"
#include "ScratchFolder.h"
#include "io/import/IntelHexInFile.h"

namespace {
QuarnelFuzz::ScratchFolder* scratch = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QuarnelFuzz::ScratchFolder folder("intelhex");
    scratch = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QuarnelFuzz::AllocationLimit limit(std::size_t(64) << 20);
    const std::string name = scratch->pathOf("input.hex");
    scratch->writeFile("input.hex", data, size);
    Io::Import::IntelHexInFile reader(name.c_str());
    QuarnelFuzz::probeReader(reader, data, size);
    return 0;
}
