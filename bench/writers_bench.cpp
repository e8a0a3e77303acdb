// Writing a 16 MiB buffer as Intel HEX and as S-records to a file in /tmp,
// through the writer interface as WRITE_FILE drives it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "io/export/IntelHexOutFile.h"
#include "io/export/MotorolaS_OutFile.h"
#include "io/export/RawBinaryOutFile.h"

namespace {

const Buffer::MemoryBuffer& image()
{
    static const Buffer::MemoryBuffer buffer = [] {
        const std::uint64_t size = 16u << 20;
        std::vector<Buffer::DataElement> pattern;
        pattern.reserve(size);
        std::mt19937 random(20261218);
        for (std::uint64_t i = 0; i < size; ++i) pattern.emplace_back(static_cast<std::uint8_t>(random()), 0, 1);
        Buffer::MemoryBuffer filled(0, size);
        filled.fillMemory(pattern, 0);
        return filled;
    }();
    return buffer;
}

std::string outputName(const char* suffix)
{
    return "/tmp/quarnel-writers-bench-" + std::to_string(getpid()) + suffix;
}

template <typename MakeWriter>
void writeImage(benchmark::State& state, const char* suffix, MakeWriter makeWriter)
{
    const Buffer::MemoryBuffer& buffer = image();
    const std::string name = outputName(suffix);
    for (auto _ : state) {
        std::unique_ptr<Io::Export::QuarnelExportApi> writer = makeWriter(name.c_str());
        writer->insertMemoryBuffer(buffer);
        writer->setExecutionStartAddress(0x100);
        writer->writeFile();
    }
    std::remove(name.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(buffer.getDataLength()));
}

void intelHex(benchmark::State& state)
{
    writeImage(state, ".hex", [](const char* name) {
        Io::Export::IntelHexOutputStyle style;
        return std::make_unique<Io::Export::IntelHexOutFile>(name, style);
    });
}

void motorolaS(benchmark::State& state)
{
    writeImage(state, ".s28", [](const char* name) {
        Io::Export::MotorolaS_OutputStyle style;
        style.maximumRecordSize = 32;
        return std::make_unique<Io::Export::MotorolaS_OutFile>(name, style);
    });
}

void rawBinary(benchmark::State& state)
{
    writeImage(state, ".bin", [](const char* name) { return std::make_unique<Io::Export::RawBinaryOutFile>(name); });
}

}  // namespace

BENCHMARK(intelHex)->Unit(benchmark::kMillisecond);
BENCHMARK(motorolaS)->Unit(benchmark::kMillisecond);
BENCHMARK(rawBinary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
