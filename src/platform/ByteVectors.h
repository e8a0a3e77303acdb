#pragma once

#include <cstdint>

// Sixteen bytes handled as one value, where the compiler offers generic
// vectors (GCC 12 and later, clang): element-wise operators and
// __builtin_shufflevector, lowered to whatever the target processor has.
#if defined(__GNUC__) && (defined(__clang__) || __GNUC__ >= 12)
#define QUARNEL_BYTE_VECTORS 1

namespace Platform {
typedef std::uint8_t ByteVector __attribute__((vector_size(16)));
}  // namespace Platform
#endif
