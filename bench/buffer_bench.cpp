// Cost of the memory image's bulk operations and of the buffer dump on a
// 16 MiB image (48 MiB of elements).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <streambuf>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "commands/CmdPrintBuffer.h"
#include "script/VariableStore.h"

namespace {

// Times the image's fill, merge, extract and dump operations over the same 16 MiB of addresses.
// Images are built before the timed loops, through filledImage() where a benchmark needs prepared
// contents, so that setup stays out of the figures. Every rate counts image bytes, not the three
// times larger element storage, which keeps the results comparable with one another. The dump
// benchmark also changes process-wide state, since it redirects std::cout around its loop.
constexpr std::uint64_t imageLength = 16u << 20;

// Swallows everything, as /dev/null would, without the system calls.
class NullBuffer : public std::streambuf {
protected:
    // No put area is set up, so a single character put to the stream arrives here; returning it,
    // as a value other than eof, reports success.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

Buffer::MemoryBuffer filledImage()
{
    Buffer::MemoryBuffer image(0x08000000, imageLength);
    // Two of the three elements are valid and one is not, so the operations meet both kinds side
    // by side.
    image.fillMemory({Buffer::DataElement(0xA5, 0, 1), Buffer::DataElement(0, 0xFF, 0),
                      Buffer::DataElement(0x5A, 0, 1)},
                     0x08000000, imageLength);
    return image;
}

void BM_FillMemory(benchmark::State& state)
{
    Buffer::MemoryBuffer image(0, imageLength);
    const std::vector<Buffer::DataElement> pattern = {
        Buffer::DataElement(1, 0, 1), Buffer::DataElement(0, 2, 0), Buffer::DataElement(3, 0, 1),
        Buffer::DataElement(4, 0, 1)};
    for (auto _ : state) {
        image.fillMemory(pattern, 0, imageLength);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_FillMemory)->Unit(benchmark::kMillisecond);

void BM_MergeMemoryBuffer(benchmark::State& state)
{
    const Buffer::MemoryBuffer source = filledImage();
    // The target runs from 0x07FFF000 to 0x09001000 and the source from 0x08000000 to 0x09000000,
    // which leaves a margin of 0x1000 elements on either side.
    Buffer::MemoryBuffer target(0x08000000 - 0x1000, imageLength + 0x2000);
    for (auto _ : state) {
        target.mergeMemoryBuffer(source);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_MergeMemoryBuffer)->Unit(benchmark::kMillisecond);

void BM_ExtractMemory(benchmark::State& state)
{
    const Buffer::MemoryBuffer image = filledImage();
    for (auto _ : state) {
        // The copy is made and destroyed within the iteration, so allocating and releasing its
        // storage counts towards the time.
        Buffer::MemoryBuffer part = image.extractMemory(0x08000000, imageLength);
        benchmark::DoNotOptimize(part.dataElementsRef().data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_ExtractMemory)->Unit(benchmark::kMillisecond);

void BM_ExtractBytes(benchmark::State& state)
{
    const Buffer::MemoryBuffer image = filledImage();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        // clear() keeps the capacity, so storage gained in one iteration can serve the next.
        bytes.clear();
        image.extractBytes(bytes, 0x08000000, imageLength);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_ExtractBytes)->Unit(benchmark::kMillisecond);

// The whole PRINT_BUFFER command, its standard output sent into a null stream.
void BM_PrintBufferDump(benchmark::State& state)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("image", filledImage());
    Parser::WrapperLib::CmdPrintBuffer print;
    print.bufferName = "image";
    print.setShowMessages(true);
    NullBuffer sink;
    std::streambuf* saved = std::cout.rdbuf(&sink);
    for (auto _ : state) {
        benchmark::DoNotOptimize(print.execute(store));
    }
    // sink is a local object, so std::cout must get its own buffer back before the function
    // returns; later output would otherwise go through a dangling pointer.
    std::cout.rdbuf(saved);
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_PrintBufferDump)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
