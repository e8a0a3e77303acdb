/*
 * Computes a CRC over data that may arrive in several pieces, with the width, polynomial and bit
 * order fixed as template parameters. Call reset() first, since the constructor leaves the
 * register at 0 and not at Initial, then update() for each piece, finalize() once, and value().
 * The register carries over between update() calls, so splitting the data does not change the
 * result.
 */
#pragma once

#include <cstdint>

#include "crypto/stream.h"

namespace obru {
namespace crypto {
namespace stream {
namespace crc {

template <typename T>
class crc_base : public stream<T, void> {
public:
    ~crc_base() override {}
};

namespace detail {
// Left undefined, so a width without a specialisation fails to compile.
template <unsigned Width>
struct crc_register_type;
template <>
struct crc_register_type<16> {
    typedef unsigned short type;
};

// Bit i moves to bit width - 1 - i, so 0x31 over 8 bits becomes 0x8C.
template <typename T>
T reflect(T value, unsigned width)
{
    T reflected = 0;
    for (unsigned i = 0; i < width; ++i) {
        if ((value >> i) & 1u) {
            reflected = static_cast<T>(reflected | (T(1) << (width - 1 - i)));
        }
    }
    return reflected;
}
}  // namespace detail

// A CRC computed one bit at a time, the register shifted most significant bit
// first; reflected input and output are handled by reversing the bits.
template <unsigned Width, unsigned long long Polynomial, unsigned long long Initial, unsigned long long FinalXor,
          bool ReflectIn, bool ReflectOut>
class crc_bitwise : public crc_base<typename detail::crc_register_type<Width>::type> {
public:
    typedef typename detail::crc_register_type<Width>::type register_type;

    crc_bitwise() : crc_register(0) {}
    ~crc_bitwise() override {}

    void reset() override { crc_register = static_cast<register_type>(Initial); }

    void update(const unsigned char* data, std::uint64_t size) override
    {
        const register_type top = static_cast<register_type>(register_type(1) << (Width - 1));
        for (std::uint64_t i = 0; i < size; ++i) {
            const unsigned char byte = ReflectIn ? detail::reflect<unsigned char>(data[i], 8) : data[i];
            // Lines the byte up with the top of the register; the shift needs a Width of at least
            // 8.
            crc_register = static_cast<register_type>(crc_register ^ (register_type(byte) << (Width - 8)));
            for (unsigned bit = 0; bit < 8; ++bit) {
                // Taken before the shift, because the cast back to register_type drops this bit.
                const bool carry = (crc_register & top) != 0;
                crc_register = static_cast<register_type>(crc_register << 1);
                if (carry) {
                    crc_register = static_cast<register_type>(crc_register ^ Polynomial);
                }
            }
        }
    }

    // Transforms the register in place: once per reset.
    void finalize() override
    {
        if (ReflectOut) {
            crc_register = detail::reflect<register_type>(crc_register, Width);
        }
        crc_register = static_cast<register_type>(crc_register ^ FinalXor);
    }

    // Before finalize() this is the raw register, without output reflection or final XOR.
    register_type value() const override { return crc_register; }

protected:
    register_type crc_register;
};

}  // namespace crc
}  // namespace stream
}  // namespace crypto
}  // namespace obru
