// Any file through format detection and the reader it picks, then the same
// bytes through the forced raw reader.
#include <cstddef>
#include <cstdint>

#include "ReaderProbe.h"
#include "ReaderTarget.h"
#include "io/import/GenericInFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return QuarnelFuzz::runReaderTarget("detect", "input", data, size, [&](const char* path) {
        {
            Io::Import::GenericInFile detected(path);
            QuarnelFuzz::probeReader(detected, data, size);
        }
        Io::Import::GenericInFile raw(path, Io::Import::GenericInFile::ForceRawBinary());
        QuarnelFuzz::probeReader(raw, data, size);
    });
}
