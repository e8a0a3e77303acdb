// Throughput of every checksum kernel over a 16 MiB image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "commands/CmdNewCrc.h"
#include "crc/CrcKernels.h"
#include "script/VariableStore.h"

namespace {

namespace G = Util::Crc::GenericCrc;

// Measures the checksum kernels on plain bytes and the NEW_CRC command on a buffer made from the
// same bytes. image() makes the data on its first call and hands out the same vector afterwards,
// and both benchmark bodies fetch it before their timed loop. main() registers one benchmark for
// each entry of the kernel table and two for the command, and only then lets the library run them.
const std::vector<unsigned char>& image()
{
    static const std::vector<unsigned char> data = [] {
        std::vector<unsigned char> bytes(16u << 20);
        // The seed is fixed, so each run of the program checksums the same bytes and its times can
        // be compared with earlier ones.
        std::mt19937 random(20261218);
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
        return bytes;
    }();
    return data;
}

void kernel(benchmark::State& state, const G::CrcKernel& crcKernel)
{
    const std::vector<unsigned char>& data = image();
    for (auto _ : state) {
        benchmark::DoNotOptimize(crcKernel.calculate(data, 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}

// NEW_CRC over a 16 MiB buffer, whole or as 65536 areas of 256 bytes: the
// collection must stay linear in the number of areas.
void newCrc(benchmark::State& state, bool manyAreas)
{
    Parser::VariableStore store;
    const std::vector<unsigned char>& data = image();
    Buffer::MemoryBuffer buffer(0, data.size());
    std::vector<Buffer::DataElement> pattern;
    pattern.reserve(data.size());
    // One valid element per byte makes the pattern exactly as long as the buffer, so it covers the
    // buffer in a single pass.
    for (unsigned char byte : data) pattern.emplace_back(byte, 0, 1);
    buffer.fillMemory(pattern, 0);
    store.bufferVariables.emplace("image", std::move(buffer));
    Parser::WrapperLib::CmdNewCrc command;
    command.sourceBufferNames = {"image"};
    command.crcType = Parser::WrapperLib::Crc32_Vector_AUTOSAR;
    if (manyAreas) {
        // The areas start at 0, 256, 512 and so on up to 0xFFFF00. They adjoin without overlap,
        // and 65536 * 256 = 16777216 covers the whole buffer, so both variants checksum the same
        // amount of data.
        for (std::uint64_t start = 0; start < data.size(); start += 256) command.areas.emplace_back(start, 256);
    }
    for (auto _ : state) {
        command.crcName = "crc" + std::to_string(state.iterations());
        benchmark::DoNotOptimize(command.execute(store));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    // The kernels' cost does not depend on the initial value.
    for (const G::CrcKernel& crcKernel : G::crcKernels()) {
        // The lambda holds only a reference and is first called in RunSpecifiedBenchmarks(), after
        // this loop has ended, so the table behind crcKernels() must outlive the loop.
        benchmark::RegisterBenchmark(crcKernel.name,
                                     [&crcKernel](benchmark::State& state) { kernel(state, crcKernel); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("NEW_CRC whole buffer", [](benchmark::State& state) { newCrc(state, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("NEW_CRC 65536 areas", [](benchmark::State& state) { newCrc(state, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
