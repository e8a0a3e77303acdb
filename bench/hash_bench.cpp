// Throughput of every digest of NEW_HASH's kind table over 16 MiB, fed in one
// update as NEW_HASH does; SHA-1 and SHA-256 also under each of their two
// compression kernels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/HashKinds.h"
#include "crypto/sha_ni.h"

namespace {

namespace hash = obru::crypto::stream::hash;
using namespace Parser::WrapperLib;

// Measures digests over one shared 16 MiB input, which is generated on the first call and reused
// by all benchmarks. digest() holds the timed loop; digestWithKernel() wraps it, switching the SHA
// compression kernel before and putting the earlier choice back after. main() registers the
// digests of the kind table first, then the two SHA types once per kernel, and runs them all at
// the end.
const std::vector<unsigned char>& input()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> v(16u << 20);
        std::uint32_t x = 0x12345678u;
        for (auto& b : v) {
            x = x * 1664525u + 1013904223u;
            // The top eight bits are taken because the low bits of such a generator repeat
            // quickly: multiplier and increment are both odd, so the lowest bit merely alternates.
            b = static_cast<unsigned char>(x >> 24);
        }
        return v;
    }();
    return bytes;
}

// The digest exactly as NEW_HASH computes it.
void digest(benchmark::State& state, const DigestClass& digestClass)
{
    const std::vector<unsigned char>& bytes = input();
    for (auto _ : state) {
        benchmark::DoNotOptimize(digestClass.calculate(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

typedef hash::detail::sha_kernel kernel;

void digestWithKernel(benchmark::State& state, const DigestClass& digestClass, kernel k)
{
    // The selection outlasts this call, so the kernel in use is remembered and restored below;
    // later benchmarks would otherwise run under the one forced here.
    const kernel chosen = hash::detail::sha_kernel_in_use();
    if (!hash::detail::select_sha_kernel(k)) {
        state.SkipWithError("this processor lacks the SHA instructions");
        // SkipWithError() only marks the run as skipped and does not leave the function, so the
        // return is needed to keep the digest from being timed under another kernel's name.
        return;
    }
    digest(state, digestClass);
    hash::detail::select_sha_kernel(chosen);
}

}  // namespace

int main(int argc, char** argv)
{
    for (const HashKind& kind : hashKinds()) {
        // A kind without a digest object has nothing to time here.
        if (kind.digest == nullptr) continue;
        const DigestClass& digestClass = *kind.digest;
        benchmark::RegisterBenchmark((std::string("digest/") + digestClass.name).c_str(),
                                     [&digestClass](benchmark::State& state) { digest(state, digestClass); })
            ->Unit(benchmark::kMillisecond);
    }
    for (HashType type : {Hash_Sha1, Hash_Sha2_256}) {
        // There is no null check as in the loop above, so both listed types must keep a digest in
        // the table.
        const DigestClass& digestClass = *hashKind(type).digest;
        for (kernel k : {kernel::portable, kernel::sha_extensions}) {
            const char* kernelName = k == kernel::portable ? "portable" : "sha_extensions";
            benchmark::RegisterBenchmark(
                (std::string("digestWithKernel/") + digestClass.name + "/" + kernelName).c_str(),
                [&digestClass, k](benchmark::State& state) { digestWithKernel(state, digestClass, k); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
