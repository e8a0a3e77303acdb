// Throughput of every digest over 16 MiB, fed in one update as NEW_HASH does;
// SHA-1 and SHA-256 also under each of their two compression kernels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "crypto/hash_gost.h"
#include "crypto/hash_md.h"
#include "crypto/hash_ripemd.h"
#include "crypto/hash_sha1.h"
#include "crypto/hash_sha2.h"
#include "crypto/hash_sha3.h"
#include "crypto/sha_ni.h"

namespace {

namespace hash = obru::crypto::stream::hash;

const std::vector<unsigned char>& input()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> v(16u << 20);
        std::uint32_t x = 0x12345678u;
        for (auto& b : v) {
            x = x * 1664525u + 1013904223u;
            b = static_cast<unsigned char>(x >> 24);
        }
        return v;
    }();
    return bytes;
}

template <typename H>
void digest(benchmark::State& state)
{
    const std::vector<unsigned char>& bytes = input();
    for (auto _ : state) {
        H h;
        h.reset();
        h.update(bytes.data(), bytes.size());
        typename H::digest_type out;
        h.finish(out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

typedef hash::detail::sha_kernel kernel;

template <typename H, kernel k>
void digestWithKernel(benchmark::State& state)
{
    const kernel chosen = hash::detail::sha_kernel_in_use();
    if (!hash::detail::select_sha_kernel(k)) {
        state.SkipWithError("this processor lacks the SHA instructions");
        return;
    }
    digest<H>(state);
    hash::detail::select_sha_kernel(chosen);
}

BENCHMARK_TEMPLATE(digest, hash::hash_md2)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_md4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_md5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha224)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha256)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha384)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha512)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha3<224>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha3<256>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha3<384>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_sha3<512>)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_ripemd128)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_ripemd160)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_ripemd256)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_ripemd320)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digest, hash::hash_gost)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digestWithKernel, hash::hash_sha1, kernel::portable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digestWithKernel, hash::hash_sha1, kernel::sha_extensions)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digestWithKernel, hash::hash_sha256, kernel::portable)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(digestWithKernel, hash::hash_sha256, kernel::sha_extensions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
