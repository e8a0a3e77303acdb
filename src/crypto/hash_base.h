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
// bits held as words of type W, B block bytes. Input bytes pass through
// `buffer` (whole blocks may be compressed where they lie instead, see
// update_in_place); a block is compressed as soon as the buffer is full, so
// `count` stays below B between calls and every byte at or beyond `count` is
// zero.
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
    // update for a digest whose compression reads whole blocks where they
    // lie: tops the buffer up first, hands every whole block that follows to
    // compress_blocks(first, how_many) without copying it, and buffers the
    // rest. The compression sees the same blocks in the same order as
    // through update, so the digest is the same.
    template <typename CompressBlocks>
    void update_in_place(const unsigned char* data, std::uint64_t size, CompressBlocks compress_blocks)
    {
        if (count != 0) {
            const std::uint64_t head = std::min<std::uint64_t>(size, B - count);
            hash_base::update(data, head);
            data += head;
            size -= head;
        }
        // Here the buffer is empty, or the input used up.
        const std::uint64_t blocks = size / B;
        if (blocks != 0) {
            compress_blocks(data, blocks);
            total += blocks * B;
            data += blocks * B;
            size -= blocks * B;
        }
        hash_base::update(data, size);
    }

    // Ends every process_block: the padding of the last block relies on it.
    void clear_block()
    {
        buffer.fill(0);
        count = 0;
    }

    // The MD and SHA padding: 0x80, zeros, and the bit count in the last
    // `field_bytes` bytes of a block (a block more when it does not fit).
    // Consumes `total`. A 16-byte field also keeps the bits that total * 8
    // pushes past 2^64, in its ninth byte from the end.
    void pad_with_bit_count(unsigned field_bytes, bool big_endian)
    {
        buffer[count] = 0x80;
        count += 1;
        if (count > B - field_bytes) {
            process_block();
        }
        const std::uint64_t bits = total * 8;
        for (unsigned i = 0; i < 8; ++i) {
            buffer[big_endian ? B - 1 - i : B - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
        }
        if (field_bytes > 8) {
            buffer[B - 9] = static_cast<unsigned char>(total >> 61);
        }
        total = 0;
        process_block();
    }

    // The leading D/8 bytes of the state words, each word in the given order.
    void write_state_bytes(unsigned char* out, bool big_endian) const
    {
        for (unsigned i = 0; i < D / 8; ++i) {
            const unsigned byte = big_endian ? sizeof(W) - 1 - i % sizeof(W) : i % sizeof(W);
            out[i] = static_cast<unsigned char>(state[i / sizeof(W)] >> (8 * byte));
        }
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
    static_assert(L == B && B == 64, "the 8-byte length field closes a 64-byte block");

public:
    typedef typename base::digest_type digest_type;

    ~hash_md_base() override {}

    void reset() override
    {
        base::reset();
        std::copy(md_initial_words, md_initial_words + 4, this->state.begin());
    }

    void finalize() override { this->pad_with_bit_count(8, false); }
    void finish(digest_type& out) override { finalize(); write_digest(out.data()); }
    digest_type value() const override { digest_type out; write_digest(out.data()); return out; }
    void write_digest(unsigned char* out) const { this->write_state_bytes(out, false); }

protected:
    // The block as sixteen words, byte 4i the least significant of word i.
    void load_block_words(std::uint32_t (&x)[16]) const
    {
        for (unsigned i = 0; i < 16; ++i) {
            x[i] = load_le32(this->buffer.data() + 4 * i);
        }
    }

    // The MD4 and MD5 feed-forward of the four working variables.
    void add_to_state(W a, W b, W c, W d)
    {
        this->state[0] += a;
        this->state[1] += b;
        this->state[2] += c;
        this->state[3] += d;
    }
};

// SHA-style padding: 0x80, zeros, the bit count most significant byte first
// in the last 8 bytes of a 64-byte block or the last 16 of a 128-byte block;
// the digest is the leading state words most significant byte first.
template <unsigned D, unsigned S, typename W, unsigned B, unsigned L>
class hash_sha_base : public hash_base<D, S, W, B> {
    typedef hash_base<D, S, W, B> base;
    static_assert(L == B && (B == 64 || B == 128), "SHA blocks are 64 or 128 bytes");

public:
    typedef typename base::digest_type digest_type;

    ~hash_sha_base() override {}

    void finalize() override { this->pad_with_bit_count(L / 8, true); }
    void finish(digest_type& out) override { finalize(); write_digest(out.data()); }
    digest_type value() const override { digest_type out; write_digest(out.data()); return out; }
    void write_digest(unsigned char* out) const { this->write_state_bytes(out, true); }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
