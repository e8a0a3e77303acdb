#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "crypto/stream.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

// Block buffering shared by every digest. D digest bits, S chaining-state
// bits held as words of type W, B block bytes. Every input byte passes through
// `buffer`; a block is compressed as soon as the buffer is full, so `count`
// stays below B between calls and every byte at or beyond `count` is zero.
template <unsigned D, unsigned S, typename W, unsigned B>
class hash_base : public stream<std::array<unsigned char, D / 8>, void> {
public:
    typedef std::array<unsigned char, D / 8> digest_type;
    typedef W word_type;
    static constexpr unsigned digest_bits = D;
    static constexpr unsigned digest_bytes = D / 8;
    static constexpr unsigned block_bytes = B;
    static constexpr unsigned state_words = S / (8 * sizeof(W));

    static_assert(D % 8 == 0 && S % (8 * sizeof(W)) == 0, "digest and state must be whole bytes and words");

    hash_base() : count(0), total(0), buffer(), state() {}
    ~hash_base() override {}

    void reset() override
    {
        count = 0;
        total = 0;
        buffer.fill(0);
        state.fill(0);
    }

    void update(const unsigned char* data, std::uint64_t size) override
    {
        while (size != 0) {
            const std::uint64_t room = B - count;
            const std::uint64_t take = size < room ? size : room;
            std::memcpy(buffer.data() + count, data, static_cast<std::size_t>(take));
            count += take;
            total += take;
            data += take;
            size -= take;
            if (count == B) {
                process_block();
            }
        }
    }

    // Compresses the full `buffer` into `state`, then zeroes `buffer` and
    // `count`. Never touches `total`.
    virtual void process_block() = 0;

protected:
    // Ends every process_block: the padding of the last block relies on it.
    void clear_block()
    {
        buffer.fill(0);
        count = 0;
    }

    std::uint64_t count;
    std::uint64_t total;
    std::array<unsigned char, B> buffer;
    std::array<W, state_words> state;
};

// Initial chaining words of MD4, MD5, RIPEMD and the first four of SHA-1.
constexpr std::uint32_t md_initial_words[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

inline std::uint32_t load_le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint32_t load_be32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

inline std::uint64_t load_le64(const unsigned char* p)
{
    return static_cast<std::uint64_t>(load_le32(p)) | (static_cast<std::uint64_t>(load_le32(p + 4)) << 32);
}

inline std::uint64_t load_be64(const unsigned char* p)
{
    return (static_cast<std::uint64_t>(load_be32(p)) << 32) | static_cast<std::uint64_t>(load_be32(p + 4));
}

inline std::uint32_t rotl32(std::uint32_t x, unsigned s)
{
    return (x << s) | (x >> ((32 - s) & 31));
}

inline std::uint32_t rotr32(std::uint32_t x, unsigned s)
{
    return (x >> s) | (x << ((32 - s) & 31));
}

inline std::uint64_t rotl64(std::uint64_t x, unsigned s)
{
    return (x << s) | (x >> ((64 - s) & 63));
}

inline std::uint64_t rotr64(std::uint64_t x, unsigned s)
{
    return (x >> s) | (x << ((64 - s) & 63));
}

// MD-style padding: 0x80, zeros, the bit count least significant byte first;
// the digest is the state words least significant byte first. L, the span
// over which the length field is placed, equals B in every instance.
template <unsigned D, unsigned S, typename W, unsigned B, unsigned L>
class hash_md_base : public hash_base<D, S, W, B> {
    typedef hash_base<D, S, W, B> base;
    static_assert(L == B && B >= 16, "the length field closes one block");

public:
    ~hash_md_base() override {}

    void reset() override
    {
        base::reset();
        std::copy(md_initial_words, md_initial_words + 4, this->state.begin());
    }

    void finalize() override
    {
        this->buffer[this->count] = 0x80;
        this->count += 1;
        if (this->count > L - 8) {
            this->process_block();
        }
        const std::uint64_t bits = this->total * 8;
        for (unsigned i = 0; i < 8; ++i) {
            this->buffer[L - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
        }
        this->total = 0;
        this->process_block();
    }

    void finish(typename base::digest_type& out) override
    {
        finalize();
        write_digest(out.data());
    }

    typename base::digest_type value() const override
    {
        typename base::digest_type out;
        write_digest(out.data());
        return out;
    }

    void write_digest(unsigned char* out) const
    {
        for (unsigned i = 0; i < D / 8; ++i) {
            out[i] = static_cast<unsigned char>(this->state[i / sizeof(W)] >> (8 * (i % sizeof(W))));
        }
    }
};

// SHA-style padding: 0x80, zeros, the bit count most significant byte first
// in the last 8 bytes of a 64-byte block or the last 16 of a 128-byte block;
// the digest is the leading state words most significant byte first.
template <unsigned D, unsigned S, typename W, unsigned B, unsigned L>
class hash_sha_base : public hash_base<D, S, W, B> {
    typedef hash_base<D, S, W, B> base;
    static_assert(L == B && (B == 64 || B == 128), "SHA blocks are 64 or 128 bytes");
    static constexpr unsigned length_field = L / 8;

public:
    ~hash_sha_base() override {}

    void finalize() override
    {
        this->buffer[this->count] = 0x80;
        this->count += 1;
        if (this->count > L - length_field) {
            this->process_block();
        }
        const std::uint64_t bits = this->total * 8;
        for (unsigned i = 0; i < 8; ++i) {
            this->buffer[L - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
        }
        if (length_field > 8) {
            // The wide field keeps the bits that total * 8 pushes past 2^64.
            this->buffer[L - 9] = static_cast<unsigned char>(this->total >> 61);
        }
        this->total = 0;
        this->process_block();
    }

    void finish(typename base::digest_type& out) override
    {
        finalize();
        write_digest(out.data());
    }

    typename base::digest_type value() const override
    {
        typename base::digest_type out;
        write_digest(out.data());
        return out;
    }

    void write_digest(unsigned char* out) const
    {
        for (unsigned i = 0; i < D / 8; ++i) {
            out[i] = static_cast<unsigned char>(this->state[i / sizeof(W)] >> (8 * (sizeof(W) - 1 - i % sizeof(W))));
        }
    }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
