#pragma once

#include <cstdint>

namespace obru {
namespace crypto {
namespace stream {
namespace hash {
namespace detail {

// The compression behind SHA-1, SHA-224 and SHA-256: the portable C++ code,
// or the processor's SHA instructions, which give the same words several
// times faster. The choice is made at run time, so one build serves every
// x86-64 processor.
enum class sha_kernel { portable, sha_extensions };

// Whether this processor has the SHA instructions and the SSSE3 and SSE4.1
// ones the kernels need beside them. Always false off x86.
bool sha_extensions_supported();

// The kernel in use: the SHA instructions where the processor has them,
// the portable code otherwise.
sha_kernel sha_kernel_in_use();

// Makes `kernel` the one in use from now on, so tests and benchmarks can
// reach both on a processor that has the instructions. Returns false and
// changes nothing when the processor lacks the kernel asked for.
bool select_sha_kernel(sha_kernel kernel);

// `count` consecutive 64-byte blocks at `blocks` into the chaining words.
// Only to be called where sha_extensions_supported() holds.
void sha1_compress_extensions(std::uint32_t* state, const unsigned char* blocks, std::uint64_t count);
void sha256_compress_extensions(std::uint32_t* state, const unsigned char* blocks, std::uint64_t count);

}  // namespace detail
}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
