// An Intel HEX file of any content, read and asked for its images.
#include <cstddef>
#include <cstdint>

#include "ReaderProbe.h"
#include "ReaderTarget.h"
#include "io/import/IntelHexInFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return QuarnelFuzz::runReaderTarget("intelhex", "input.hex", data, size, [&](const char* path) {
        Io::Import::IntelHexInFile reader(path);
        QuarnelFuzz::probeReader(reader, data, size);
    });
}
