#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Util {
namespace Crc {
namespace GenericCrc {

template <unsigned W>
struct crcValueType;
template <>
struct crcValueType<8> {
    using type = std::uint8_t;
};
template <>
struct crcValueType<16> {
    using type = std::uint16_t;
};
template <>
struct crcValueType<32> {
    using type = std::uint32_t;
};

// One named checksum of W bits. A variant binds a kernel to its initial
// value; the base only turns the result into bytes.
template <unsigned W>
class genericCrcBase {
public:
    using value_type = typename crcValueType<W>::type;

    virtual ~genericCrcBase() = default;
    virtual void calculateCrc(const unsigned char* data, std::size_t length) = 0;

    // Always least significant byte first, whatever the order of the data:
    // consumers that want another order reverse the bytes themselves.
    std::vector<unsigned char> getCrcBytes() const
    {
        std::vector<unsigned char> bytes(W / 8);
        for (unsigned i = 0; i < W / 8; ++i) {
            bytes[i] = static_cast<unsigned char>((crcValue >> (8 * i)) & 0xFFu);
        }
        return bytes;
    }

protected:
    using kernel_type = value_type (*)(const std::vector<unsigned char>&, value_type);

    // Each computation starts from scratch on its own copy of the bytes.
    void calculateWith(kernel_type kernel, value_type init, const unsigned char* data, std::size_t length)
    {
        const std::vector<unsigned char> bytes(data, data + length);
        crcValue = kernel(bytes, init);
    }

    value_type crcValue = 0;
};

// The value bytes of one variant over the data. data() rather than the
// address of the first element: the data may be empty.
template <typename Variant>
std::vector<unsigned char> calculateCrcBytes(const std::vector<unsigned char>& data)
{
    Variant variant;
    variant.calculateCrc(data.data(), data.size());
    return variant.getCrcBytes();
}

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
