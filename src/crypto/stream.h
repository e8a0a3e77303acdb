#pragma once

#include <cstdint>

namespace obru {
namespace crypto {
namespace stream {

// Root of every incremental digest and checksum: construct, reset, update any
// number of times, finish. T is the result type. The second parameter leaves
// room for a policy and is void in every instance.
template <typename T, typename Policy = void>
class stream;

template <typename T>
class stream<T, void> {
public:
    typedef T value_type;

    virtual ~stream() {}
    virtual void reset() = 0;
    virtual void update(const unsigned char* data, std::uint64_t size) = 0;
    virtual void finalize() = 0;
    virtual void finish(T& out)
    {
        finalize();
        out = value();
    }
    virtual T value() const { return T{}; }
};

}  // namespace stream
}  // namespace crypto
}  // namespace obru
