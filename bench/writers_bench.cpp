// Writing a buffer of 16 or 64 MiB as Intel HEX, as S-records and as raw
// binary to a file in /tmp, through the writer interface as WRITE_FILE drives
// it. The counter extra_per_byte is the write's own peak memory beyond the
// image's (resident bytes per image byte): it stays small and does not grow
// with the image, since the file is written in pieces as it is rendered.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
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

// One image a size, made once: random valid bytes from address 0.
const Buffer::MemoryBuffer& image(std::uint64_t mebibytes)
{
    static std::map<std::uint64_t, Buffer::MemoryBuffer> images;
    auto found = images.find(mebibytes);
    if (found == images.end()) {
        const std::uint64_t size = mebibytes << 20;
        Buffer::MemoryBuffer filled(0, size);
        {
            std::vector<Buffer::DataElement> pattern;
            pattern.reserve(size);
            std::mt19937 random(20261218);
            for (std::uint64_t i = 0; i < size; ++i) pattern.emplace_back(static_cast<std::uint8_t>(random()), 0, 1);
            filled.fillMemory(pattern, 0);
        }
        found = images.emplace(mebibytes, std::move(filled)).first;
    }
    return found->second;
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
std::int64_t statusKib(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key + ":") {
            std::int64_t kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// Makes the peak resident size the present one, so that the next peak is
// that of what runs from here on; memory freed before is given back first,
// else the next run could reuse it unseen.
void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

std::string outputName(const char* suffix)
{
    return "/tmp/quarnel-writers-bench-" + std::to_string(getpid()) + suffix;
}

template <typename MakeWriter>
void writeImage(benchmark::State& state, const char* suffix, MakeWriter makeWriter)
{
    const Buffer::MemoryBuffer& buffer = image(static_cast<std::uint64_t>(state.range(0)));
    const std::string name = outputName(suffix);
    std::remove(name.c_str());
    resetPeakMemory();
    const std::int64_t before = statusKib("VmRSS");
    for (auto _ : state) {
        std::unique_ptr<Io::Export::QuarnelExportApi> writer = makeWriter(name.c_str());
        writer->insertMemoryBuffer(buffer);
        writer->setExecutionStartAddress(0x100);
        writer->writeFile();
    }
    state.counters["extra_per_byte"] =
        static_cast<double>(statusKib("VmHWM") - before) * 1024 / static_cast<double>(buffer.getDataLength());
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

BENCHMARK(intelHex)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(motorolaS)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(rawBinary)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
