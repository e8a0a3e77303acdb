#include "crypto/hash_gost.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

namespace {

std::uint32_t round_function(std::uint32_t w)
{
    return hash_gost::lookup_tables[0][w & 0xFF] ^ hash_gost::lookup_tables[1][(w >> 8) & 0xFF] ^
           hash_gost::lookup_tables[2][(w >> 16) & 0xFF] ^ hash_gost::lookup_tables[3][w >> 24];
}

// GOST 28147-89 encryption of the 64-bit block (low, high) under the key k.
void encrypt(const std::uint32_t* k, std::uint32_t& low, std::uint32_t& high)
{
    std::uint32_t n1 = low;
    std::uint32_t n2 = high;
    // Two rounds per line leave the halves where they started.
    for (unsigned pass = 0; pass < 3; ++pass) {
        n2 ^= round_function(n1 + k[0]); n1 ^= round_function(n2 + k[1]);
        n2 ^= round_function(n1 + k[2]); n1 ^= round_function(n2 + k[3]);
        n2 ^= round_function(n1 + k[4]); n1 ^= round_function(n2 + k[5]);
        n2 ^= round_function(n1 + k[6]); n1 ^= round_function(n2 + k[7]);
    }
    n2 ^= round_function(n1 + k[7]); n1 ^= round_function(n2 + k[6]);
    n2 ^= round_function(n1 + k[5]); n1 ^= round_function(n2 + k[4]);
    n2 ^= round_function(n1 + k[3]); n1 ^= round_function(n2 + k[2]);
    n2 ^= round_function(n1 + k[1]); n1 ^= round_function(n2 + k[0]);
    // The last round does not swap: the result's low word is N2.
    low = n2;
    high = n1;
}

// P: byte i + 4k of the result is byte 8i + k of the input.
void permute_bytes(const std::uint32_t* w, std::uint32_t* key)
{
    for (unsigned k = 0; k < 8; ++k) {
        const unsigned shift = 8 * (k & 3);
        const unsigned word = k >> 2;
        key[k] = ((w[word] >> shift) & 0xFF) | (((w[2 + word] >> shift) & 0xFF) << 8) |
                 (((w[4 + word] >> shift) & 0xFF) << 16) | (((w[6 + word] >> shift) & 0xFF) << 24);
    }
}

// A(y4 | y3 | y2 | y1) = (y1 ^ y2) | y4 | y3 | y2 over 64-bit parts.
void transform_a(std::uint32_t* y)
{
    const std::uint32_t low = y[0] ^ y[2];
    const std::uint32_t high = y[1] ^ y[3];
    y[0] = y[2]; y[1] = y[3];
    y[2] = y[4]; y[3] = y[5];
    y[4] = y[6]; y[5] = y[7];
    y[6] = low;  y[7] = high;
}

// One further key: U = A(U) ^ C, V = A(A(V)), key = P(U ^ V); a null
// constant stands for zero.
void next_key(std::uint32_t* u, std::uint32_t* v, const std::uint32_t* constant, std::uint32_t* key)
{
    transform_a(u);
    transform_a(v);
    transform_a(v);
    std::uint32_t w[8];
    for (unsigned i = 0; i < 8; ++i) {
        if (constant != nullptr) {
            u[i] ^= constant[i];
        }
        w[i] = u[i] ^ v[i];
    }
    permute_bytes(w, key);
}

void split(const std::uint32_t* w, std::uint16_t* p)
{
    for (unsigned i = 0; i < 8; ++i) {
        p[2 * i] = static_cast<std::uint16_t>(w[i]);
        p[2 * i + 1] = static_cast<std::uint16_t>(w[i] >> 16);
    }
}

void join(const std::uint16_t* p, std::uint32_t* w)
{
    for (unsigned i = 0; i < 8; ++i) {
        w[i] = static_cast<std::uint32_t>(p[2 * i]) | (static_cast<std::uint32_t>(p[2 * i + 1]) << 16);
    }
}

// psi shifts the sixteen 16-bit parts down by one and puts
// p0 ^ p1 ^ p2 ^ p3 ^ p12 ^ p15 on top; its 12th and 61st powers are
// written out as the XOR sums they reduce to.
void psi12(const std::uint16_t* p, std::uint16_t* q)
{
    q[0] = p[12];
    q[1] = p[13];
    q[2] = p[14];
    q[3] = p[15];
    q[4] = p[0] ^ p[1] ^ p[2] ^ p[3] ^ p[12] ^ p[15];
    q[5] = p[0] ^ p[4] ^ p[12] ^ p[13] ^ p[15];
    q[6] = p[0] ^ p[2] ^ p[3] ^ p[5] ^ p[12] ^ p[13] ^ p[14] ^ p[15];
    q[7] = p[0] ^ p[2] ^ p[4] ^ p[6] ^ p[12] ^ p[13] ^ p[14];
    q[8] = p[1] ^ p[3] ^ p[5] ^ p[7] ^ p[13] ^ p[14] ^ p[15];
    q[9] = p[0] ^ p[1] ^ p[3] ^ p[4] ^ p[6] ^ p[8] ^ p[12] ^ p[14];
    q[10] = p[1] ^ p[2] ^ p[4] ^ p[5] ^ p[7] ^ p[9] ^ p[13] ^ p[15];
    q[11] = p[0] ^ p[1] ^ p[5] ^ p[6] ^ p[8] ^ p[10] ^ p[12] ^ p[14] ^ p[15];
    q[12] = p[0] ^ p[3] ^ p[6] ^ p[7] ^ p[9] ^ p[11] ^ p[12] ^ p[13];
    q[13] = p[1] ^ p[4] ^ p[7] ^ p[8] ^ p[10] ^ p[12] ^ p[13] ^ p[14];
    q[14] = p[2] ^ p[5] ^ p[8] ^ p[9] ^ p[11] ^ p[13] ^ p[14] ^ p[15];
    q[15] = p[0] ^ p[1] ^ p[2] ^ p[6] ^ p[9] ^ p[10] ^ p[14];
}

void psi1(const std::uint16_t* p, std::uint16_t* q)
{
    for (unsigned i = 0; i < 15; ++i) {
        q[i] = p[i + 1];
    }
    q[15] = p[0] ^ p[1] ^ p[2] ^ p[3] ^ p[12] ^ p[15];
}

void psi61(const std::uint16_t* p, std::uint16_t* q)
{
    q[0] = p[1] ^ p[3] ^ p[7] ^ p[10] ^ p[11] ^ p[13] ^ p[14] ^ p[15];
    q[1] = p[0] ^ p[1] ^ p[3] ^ p[4] ^ p[8] ^ p[11] ^ p[14];
    q[2] = p[1] ^ p[2] ^ p[4] ^ p[5] ^ p[9] ^ p[12] ^ p[15];
    q[3] = p[0] ^ p[1] ^ p[5] ^ p[6] ^ p[10] ^ p[12] ^ p[13] ^ p[15];
    q[4] = p[0] ^ p[3] ^ p[6] ^ p[7] ^ p[11] ^ p[12] ^ p[13] ^ p[14] ^ p[15];
    q[5] = p[0] ^ p[2] ^ p[3] ^ p[4] ^ p[7] ^ p[8] ^ p[13] ^ p[14];
    q[6] = p[1] ^ p[3] ^ p[4] ^ p[5] ^ p[8] ^ p[9] ^ p[14] ^ p[15];
    q[7] = p[0] ^ p[1] ^ p[3] ^ p[4] ^ p[5] ^ p[6] ^ p[9] ^ p[10] ^ p[12];
    q[8] = p[1] ^ p[2] ^ p[4] ^ p[5] ^ p[6] ^ p[7] ^ p[10] ^ p[11] ^ p[13];
    q[9] = p[2] ^ p[3] ^ p[5] ^ p[6] ^ p[7] ^ p[8] ^ p[11] ^ p[12] ^ p[14];
    q[10] = p[3] ^ p[4] ^ p[6] ^ p[7] ^ p[8] ^ p[9] ^ p[12] ^ p[13] ^ p[15];
    q[11] = p[0] ^ p[1] ^ p[2] ^ p[3] ^ p[4] ^ p[5] ^ p[7] ^ p[8] ^ p[9] ^ p[10] ^ p[12] ^ p[13] ^ p[14] ^ p[15];
    q[12] = p[0] ^ p[4] ^ p[5] ^ p[6] ^ p[8] ^ p[9] ^ p[10] ^ p[11] ^ p[12] ^ p[13] ^ p[14];
    q[13] = p[1] ^ p[5] ^ p[6] ^ p[7] ^ p[9] ^ p[10] ^ p[11] ^ p[12] ^ p[13] ^ p[14] ^ p[15];
    q[14] = p[0] ^ p[1] ^ p[3] ^ p[6] ^ p[7] ^ p[8] ^ p[10] ^ p[11] ^ p[13] ^ p[14];
    q[15] = p[1] ^ p[2] ^ p[4] ^ p[7] ^ p[8] ^ p[9] ^ p[11] ^ p[12] ^ p[14] ^ p[15];
}

}  // namespace

// id-GostR3411-94-CryptoProParamSet (RFC 4357), rows in the RFC's order.
const unsigned char hash_gost::sbox[8][16] = {
    {10, 4, 5, 6, 8, 1, 3, 7, 13, 12, 14, 0, 9, 2, 11, 15},
    {5, 15, 4, 0, 2, 13, 11, 9, 1, 7, 6, 3, 12, 14, 10, 8},
    {7, 15, 12, 14, 9, 4, 1, 0, 3, 11, 5, 2, 6, 10, 8, 13},
    {4, 10, 7, 12, 0, 15, 2, 8, 14, 1, 6, 5, 13, 11, 9, 3},
    {7, 6, 4, 11, 9, 12, 2, 10, 1, 8, 0, 14, 15, 13, 3, 5},
    {7, 6, 2, 4, 13, 9, 15, 0, 10, 1, 5, 11, 8, 14, 12, 3},
    {13, 14, 4, 1, 7, 0, 5, 10, 3, 12, 8, 15, 6, 2, 9, 11},
    {1, 3, 10, 9, 5, 11, 4, 15, 8, 6, 7, 14, 13, 0, 2, 12}};

std::uint32_t hash_gost::lookup_tables[4][256];
bool hash_gost::tables_ready = false;

hash_gost::hash_gost() : sum()
{
    if (!tables_ready) {
        init_tables();
        tables_ready = true;
    }
}

void hash_gost::init_tables()
{
    for (unsigned a = 0; a < 16; ++a) {
        for (unsigned b = 0; b < 16; ++b) {
            const unsigned x = 16 * a + b;
            for (unsigned t = 0; t < 4; ++t) {
                const std::uint32_t substituted = static_cast<std::uint32_t>(sbox[2 * t + 1][a] * 16 + sbox[2 * t][b]);
                lookup_tables[t][x] = rotl32(substituted << (8 * t), 11);
            }
        }
    }
}

void hash_gost::reset()
{
    base::reset();
    sum.fill(0);
}

void hash_gost::process_block()
{
    std::uint32_t block[8];
    std::uint32_t carry = 0;
    for (unsigned i = 0; i < 8; ++i) {
        block[i] = load_le32(buffer.data() + 4 * i);
        const std::uint64_t column = static_cast<std::uint64_t>(sum[i]) + block[i] + carry;
        sum[i] = static_cast<std::uint32_t>(column);
        carry = static_cast<std::uint32_t>(column >> 32);
    }
    compress(block);
    clear_block();
}

void hash_gost::finalize()
{
    if (count != 0) {
        for (std::uint64_t i = count; i < 32; ++i) {
            buffer[i] = 0;
        }
        process_block();
    }
    const std::uint64_t bits = total * 8;
    const std::uint32_t length[8] = {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), 0, 0,
                                     0, 0, 0, 0};
    compress(length);
    const std::array<std::uint32_t, 8> control = sum;
    compress(control.data());
}

hash_gost::digest_type hash_gost::value() const
{
    digest_type out;
    write_state_bytes(out.data(), false);
    return out;
}

void hash_gost::compress(const std::uint32_t* block)
{
    // Key generation: K1 = P(H ^ M), then three times U = A(U) ^ Cj,
    // V = A(A(V)), Kj = P(U ^ V). C2 and C4 are zero, so only the third
    // round applies the constant, as word masks.
    static const std::uint32_t c3[8] = {0xFF00FF00u, 0xFF00FF00u, 0x00FF00FFu, 0x00FF00FFu,
                                        0x00FFFF00u, 0xFF0000FFu, 0x000000FFu, 0xFF00FFFFu};
    std::uint32_t u[8];
    std::uint32_t v[8];
    std::uint32_t w[8];
    std::uint32_t keys[4][8];
    for (unsigned i = 0; i < 8; ++i) {
        u[i] = state[i];
        v[i] = block[i];
        w[i] = u[i] ^ v[i];
    }
    permute_bytes(w, keys[0]);

    next_key(u, v, nullptr, keys[1]);
    next_key(u, v, c3, keys[2]);
    next_key(u, v, nullptr, keys[3]);

    // Encryption of the four 64-bit parts of H.
    std::uint32_t s[8];
    for (unsigned j = 0; j < 4; ++j) {
        s[2 * j] = state[2 * j];
        s[2 * j + 1] = state[2 * j + 1];
        encrypt(keys[j], s[2 * j], s[2 * j + 1]);
    }

    // Mixing: H = psi^61(H ^ psi(M ^ psi^12(S))).
    std::uint16_t p[16];
    std::uint16_t q[16];
    split(s, p);
    psi12(p, q);
    std::uint16_t m[16];
    split(block, m);
    for (unsigned i = 0; i < 16; ++i) {
        p[i] = q[i] ^ m[i];
    }
    psi1(p, q);
    std::uint16_t h[16];
    split(state.data(), h);
    for (unsigned i = 0; i < 16; ++i) {
        p[i] = q[i] ^ h[i];
    }
    psi61(p, q);
    join(q, state.data());
}

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
