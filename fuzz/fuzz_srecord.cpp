// A Motorola S-record file of any content, read and asked for its images.
#include <cstddef>
#include <cstdint>

#include "ReaderProbe.h"
#include "ReaderTarget.h"
#include "io/import/MotorolaS_InFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return QuarnelFuzz::runReaderTarget("srecord", "input.s19", data, size, [&](const char* path) {
        Io::Import::MotorolaS_InFile reader(path);
        QuarnelFuzz::probeReader(reader, data, size);
    });
}
