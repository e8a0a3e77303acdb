// Reading a dense 16 MiB Intel HEX file (16-byte records, about 46 MB of
// text) into a memory image: through the reader alone and through NEW_BUFFER.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "commands/CmdNewBuffer.h"
#include "io/import/GenericInFile.h"
#include "script/VariableStore.h"

namespace {

// Builds a large Intel HEX file and times reading it back. appendByte() and appendRecord() render
// the text, DenseHexFile writes it in its constructor, and denseFile() creates that object on
// first use. Both benchmarks ask for the path before their loop, so making the file is not timed.
// Rates count the 16 MiB of image data, not the longer text.
constexpr std::uint64_t imageLength = 16u << 20;

// Appends two hex digits and adds the value to the running checksum, so 0x3C appends "3C" and
// raises sum by 60.
void appendByte(std::string& line, unsigned value, unsigned& sum)
{
    static const char digits[] = "0123456789ABCDEF";
    line += digits[(value >> 4) & 0xF];
    line += digits[value & 0xF];
    sum += value;
}

void appendRecord(std::string& text, unsigned address, unsigned type, const unsigned char* data, unsigned count)
{
    unsigned sum = 0;
    text += ':';
    appendByte(text, count, sum);
    appendByte(text, (address >> 8) & 0xFF, sum);
    appendByte(text, address & 0xFF, sum);
    appendByte(text, type, sum);
    for (unsigned i = 0; i < count; ++i) appendByte(text, data[i], sum);
    // The checksum brings the record's byte sum to 0 modulo 256. For the base record with data 00
    // 01 the sum is 2 + 4 + 1 = 7, which gives F9. The outer mask turns 0x100 into 00 when the low
    // byte of the sum is already 0.
    appendByte(text, (0x100 - (sum & 0xFF)) & 0xFF, sum);
    text += "\r\n";
}

// Writes the file once per process and removes it at exit.
class DenseHexFile {
public:
    DenseHexFile() : path("/tmp/quarnel_readers_bench_" + std::to_string(::getpid()) + ".hex")
    {
        std::mt19937 generator(7);
        std::string text;
        // A 16-byte record takes 45 characters with its line end, so 1048576 of them need
        // 47185920; with the base records this still fits in the 50331648 reserved, and the text
        // never regrows.
        text.reserve(48u << 20);
        unsigned char record[16];
        for (std::uint64_t address = 0; address < imageLength; address += 16) {
            // A data record carries only 16 address bits, so each 64 KiB block, 256 in all, is
            // preceded by a record with the upper 16 bits.
            if ((address & 0xFFFF) == 0) {
                const unsigned char base[2] = {static_cast<unsigned char>(address >> 24),
                                               static_cast<unsigned char>(address >> 16)};
                appendRecord(text, 0, 4, base, 2);
            }
            for (unsigned char& byte : record) byte = static_cast<unsigned char>(generator());
            appendRecord(text, static_cast<unsigned>(address & 0xFFFF), 0, record, 16);
        }
        text += ":00000001FF\r\n";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a benchmark opens it.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~DenseHexFile() { std::remove(path.c_str()); }
    std::string path;
};

const DenseHexFile& denseFile()
{
    static const DenseHexFile file;
    return file;
}

void BM_ReadIntelHex(benchmark::State& state)
{
    const std::string& path = denseFile().path;
    for (auto _ : state) {
        Io::Import::GenericInFile reader(path.c_str());
        Buffer::MemoryBuffer image = reader.getMemory();
        benchmark::DoNotOptimize(image.dataElementsRef().data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_ReadIntelHex)->Unit(benchmark::kMillisecond);

void BM_NewBufferFromFile(benchmark::State& state)
{
    const std::string& path = denseFile().path;
    for (auto _ : state) {
        // A new store for each iteration means the command always creates "image" afresh and never
        // meets the one from the iteration before.
        Parser::VariableStore store;
        Parser::WrapperLib::CmdNewBuffer command;
        command.bufferName = "image";
        command.fileName = path;
        command.sourceKind = Parser::WrapperLib::FromFile;
        benchmark::DoNotOptimize(command.execute(store));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(imageLength));
}
BENCHMARK(BM_NewBufferFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
