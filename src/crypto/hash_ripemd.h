/*
 * Computes RIPEMD digests by running two lines of rounds over the same block, with different word
 * orders and constants, and folding both into `state`. A common base holds the line registers and
 * the basic step, two middle templates spell out the rounds for four or five registers per line,
 * and the final classes choose the starting words and the way the results are combined.
 * process_block keeps a fixed order: load the right line, call compress, which loads the left line
 * itself, add the results to the state, then clear_block. Starting words beyond the first four are
 * set only in reset, so it must precede the first block.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "crypto/hash_base.h"

namespace obru {
namespace crypto {
namespace stream {
namespace hash {

// RIPEMD-128, -160, -256 and -320: two parallel lines of four or five rounds
// over each 64-byte block, with MD-style padding and little-endian output.
// The working registers are members so that the exchange hook can reach
// them by reference; they carry nothing from one block to the next.
template <unsigned D>
class hash_ripemd_base : public hash_md_base<D, D, unsigned int, 64, 64> {
public:
    // One signature for all the round functions lets the same step serve both lines, which go
    // through the functions in opposite order.
    typedef std::uint32_t (*boolean_function)(std::uint32_t, std::uint32_t, std::uint32_t);

    // These zeros never reach a digest: process_block loads the right line and compress the left
    // one before any step reads them.
    hash_ripemd_base() : left_line(), right_line() {}
    ~hash_ripemd_base() override {}

    // Called after every round with one register of each line.
    virtual void exchange_registers(unsigned int&, unsigned int&) {}

    static std::uint32_t f1(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
    // x selects: the bit of y where x is 1, the bit of z where it is 0.
    static std::uint32_t f2(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
    // With y all ones and x = 0 the bracket is 0 and z passes unchanged; with x all ones z comes
    // out inverted.
    static std::uint32_t f3(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x | ~y) ^ z; }
    // Also a selection, but steered by the last argument: x where z is 1, y where it is 0.
    // Exchanging f2 and f4 would still compile and give wrong digests.
    static std::uint32_t f4(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }

protected:
    template <unsigned s, std::uint32_t K>
    static void step(unsigned int& a, unsigned int& b, unsigned int& c, unsigned int& d, const unsigned int& x,
                     boolean_function f)
    {
        // Stops a mistyped rotation count in the long lists below at compile time, but only if it
        // leaves this range; a wrong count between 5 and 15 passes.
        static_assert(s >= 5 && s <= 15, "RIPEMD rotates by 5 to 15 places");
        // Only a is written; the other registers and the word are just read. The sum wraps modulo
        // 2^32 before it is rotated: with a = 1, s = 11, K = 0 and the function and word giving 0,
        // the new a is 0x800.
        a = rotl32(a + f(b, c, d) + x + K, s);
    }

    // The start of compress: the left line from state words 0 to 3 and the
    // block as sixteen little-endian words.
    void load_left_line_and_words(unsigned int (&x)[16])
    {
        // Four words only; the five-register family fetches state[4] on its own.
        for (unsigned i = 0; i < 4; ++i) {
            left_line[i] = this->state[i];
        }
        this->load_block_words(x);
    }

    // first_word is 0 when both lines start from the same state, 4 for RIPEMD-256 and 5 for
    // RIPEMD-320. The state must reach at least to word first_word + 3. Call it before compress,
    // which does not load this line.
    void load_right_line(unsigned first_word)
    {
        for (unsigned i = 0; i < 4; ++i) {
            right_line[i] = this->state[first_word + i];
        }
    }

    // The double-width combination: each line adds into its own half.
    void add_lines(unsigned first_right_word)
    {
        // The additions wrap modulo 2^32. first_right_word has to be 4 or more, otherwise some
        // words would take in both lines. Fifth registers are not covered and are added by the
        // caller.
        for (unsigned i = 0; i < 4; ++i) {
            this->state[i] += left_line[i];
            this->state[first_right_word + i] += right_line[i];
        }
    }

    // Written by the loaders, changed by compress and the exchange hook, then read by the final
    // sums. Because this scratch space lives in the object, one object cannot work on two blocks
    // at once.
    std::array<unsigned int, 4> left_line;
    std::array<unsigned int, 4> right_line;
};

// The four-round compression of RIPEMD-128 and RIPEMD-256.
template <unsigned D>
class hash_ripemd_128_256_base : public hash_ripemd_base<D> {
    // The base depends on D, so a plain name is not looked up in it. That is why members are
    // reached through this->, the functions through using declarations, and the step through
    // base::template.
    typedef hash_ripemd_base<D> base;

public:
    ~hash_ripemd_128_256_base() override {}

    // Stays empty for RIPEMD-128, whose lines meet only in the final sums; RIPEMD-256 overrides it
    // again.
    void exchange_registers(unsigned int&, unsigned int&) override {}

    using base::f1;
    using base::f2;
    using base::f3;
    using base::f4;

    // Runs both lines over `buffer`: the left one from `state`, the right
    // one from the registers the caller loaded. Leaves the results in the
    // registers; `state` is only read.
    void compress()
    {
        // These names are references to the array elements, not copies. So the results are in
        // left_line and right_line on return, and a swap made by the hook is seen by the very next
        // step.
        auto& [a, b, c, d] = this->left_line;
        auto& [aa, bb, cc, dd] = this->right_line;
        unsigned int x[16];
        // Leaves right_line alone. If the caller had not reloaded it, the right line would carry
        // on from the registers of the previous block.
        this->load_left_line_and_words(x);

        // round 1, left line
        base::template step<11, 0x00000000u>(a, b, c, d, x[0], f1);
        // Each call shifts the register names by one place so that the one to be written stands
        // first. Sixteen steps are four full turns, which is why every round in this family starts
        // with a again.
        base::template step<14, 0x00000000u>(d, a, b, c, x[1], f1);
        base::template step<15, 0x00000000u>(c, d, a, b, x[2], f1);
        base::template step<12, 0x00000000u>(b, c, d, a, x[3], f1);
        base::template step<5, 0x00000000u>(a, b, c, d, x[4], f1);
        base::template step<8, 0x00000000u>(d, a, b, c, x[5], f1);
        base::template step<7, 0x00000000u>(c, d, a, b, x[6], f1);
        base::template step<9, 0x00000000u>(b, c, d, a, x[7], f1);
        base::template step<11, 0x00000000u>(a, b, c, d, x[8], f1);
        base::template step<13, 0x00000000u>(d, a, b, c, x[9], f1);
        base::template step<14, 0x00000000u>(c, d, a, b, x[10], f1);
        base::template step<15, 0x00000000u>(b, c, d, a, x[11], f1);
        base::template step<6, 0x00000000u>(a, b, c, d, x[12], f1);
        base::template step<7, 0x00000000u>(d, a, b, c, x[13], f1);
        base::template step<9, 0x00000000u>(c, d, a, b, x[14], f1);
        base::template step<8, 0x00000000u>(b, c, d, a, x[15], f1);
        // round 1, right line
        base::template step<8, 0x50A28BE6u>(aa, bb, cc, dd, x[5], f4);
        // The right line meets the words in another order: each index is the previous one plus 9,
        // modulo 16, so 5, 14, then 23 wraps to 7 and 16 wraps to 0.
        base::template step<9, 0x50A28BE6u>(dd, aa, bb, cc, x[14], f4);
        base::template step<9, 0x50A28BE6u>(cc, dd, aa, bb, x[7], f4);
        base::template step<11, 0x50A28BE6u>(bb, cc, dd, aa, x[0], f4);
        base::template step<13, 0x50A28BE6u>(aa, bb, cc, dd, x[9], f4);
        base::template step<15, 0x50A28BE6u>(dd, aa, bb, cc, x[2], f4);
        base::template step<15, 0x50A28BE6u>(cc, dd, aa, bb, x[11], f4);
        base::template step<5, 0x50A28BE6u>(bb, cc, dd, aa, x[4], f4);
        base::template step<7, 0x50A28BE6u>(aa, bb, cc, dd, x[13], f4);
        base::template step<7, 0x50A28BE6u>(dd, aa, bb, cc, x[6], f4);
        base::template step<8, 0x50A28BE6u>(cc, dd, aa, bb, x[15], f4);
        base::template step<11, 0x50A28BE6u>(bb, cc, dd, aa, x[8], f4);
        base::template step<14, 0x50A28BE6u>(aa, bb, cc, dd, x[1], f4);
        base::template step<14, 0x50A28BE6u>(dd, aa, bb, cc, x[10], f4);
        base::template step<12, 0x50A28BE6u>(cc, dd, aa, bb, x[3], f4);
        base::template step<6, 0x50A28BE6u>(bb, cc, dd, aa, x[12], f4);
        // Has to stand between the rounds, once both lines have finished the same one. A different
        // pair is handed over each time: a here, then b, c and d.
        this->exchange_registers(a, aa);
        // round 2, left line
        base::template step<7, 0x5A827999u>(a, b, c, d, x[7], f2);
        // The index list of this round, 7, 4, 13, 1 and so on, also produces the later rounds:
        // look up a round's index in it, counting from 0, to get the index at the same place in
        // the next round. This round opens with x[7], and entry 7 is 3, so round 3 opens with
        // x[3].
        base::template step<6, 0x5A827999u>(d, a, b, c, x[4], f2);
        base::template step<8, 0x5A827999u>(c, d, a, b, x[13], f2);
        base::template step<13, 0x5A827999u>(b, c, d, a, x[1], f2);
        base::template step<11, 0x5A827999u>(a, b, c, d, x[10], f2);
        base::template step<9, 0x5A827999u>(d, a, b, c, x[6], f2);
        base::template step<7, 0x5A827999u>(c, d, a, b, x[15], f2);
        base::template step<15, 0x5A827999u>(b, c, d, a, x[3], f2);
        base::template step<7, 0x5A827999u>(a, b, c, d, x[12], f2);
        base::template step<12, 0x5A827999u>(d, a, b, c, x[0], f2);
        base::template step<15, 0x5A827999u>(c, d, a, b, x[9], f2);
        base::template step<9, 0x5A827999u>(b, c, d, a, x[5], f2);
        base::template step<11, 0x5A827999u>(a, b, c, d, x[2], f2);
        base::template step<7, 0x5A827999u>(d, a, b, c, x[14], f2);
        base::template step<13, 0x5A827999u>(c, d, a, b, x[11], f2);
        base::template step<12, 0x5A827999u>(b, c, d, a, x[8], f2);
        // round 2, right line
        base::template step<9, 0x5C4DD124u>(aa, bb, cc, dd, x[6], f3);
        // The right line follows the same lookup from its own first round: that one opened with
        // x[5], and entry 5 of the left list is 6, hence x[6] at the start here.
        base::template step<13, 0x5C4DD124u>(dd, aa, bb, cc, x[11], f3);
        base::template step<15, 0x5C4DD124u>(cc, dd, aa, bb, x[3], f3);
        base::template step<7, 0x5C4DD124u>(bb, cc, dd, aa, x[7], f3);
        base::template step<12, 0x5C4DD124u>(aa, bb, cc, dd, x[0], f3);
        base::template step<8, 0x5C4DD124u>(dd, aa, bb, cc, x[13], f3);
        base::template step<9, 0x5C4DD124u>(cc, dd, aa, bb, x[5], f3);
        base::template step<11, 0x5C4DD124u>(bb, cc, dd, aa, x[10], f3);
        base::template step<7, 0x5C4DD124u>(aa, bb, cc, dd, x[14], f3);
        base::template step<7, 0x5C4DD124u>(dd, aa, bb, cc, x[15], f3);
        base::template step<12, 0x5C4DD124u>(cc, dd, aa, bb, x[8], f3);
        base::template step<7, 0x5C4DD124u>(bb, cc, dd, aa, x[12], f3);
        base::template step<6, 0x5C4DD124u>(aa, bb, cc, dd, x[4], f3);
        base::template step<15, 0x5C4DD124u>(dd, aa, bb, cc, x[9], f3);
        base::template step<13, 0x5C4DD124u>(cc, dd, aa, bb, x[1], f3);
        base::template step<11, 0x5C4DD124u>(bb, cc, dd, aa, x[2], f3);
        this->exchange_registers(b, bb);
        // round 3, left line
        base::template step<11, 0x6ED9EBA1u>(a, b, c, d, x[3], f3);
        // Within a round, a given word is rotated by the same count in both lines: x[10] by 13
        // here and by 13 again in the right half of this round. That gives a quick cross-check
        // after an edit.
        base::template step<13, 0x6ED9EBA1u>(d, a, b, c, x[10], f3);
        base::template step<6, 0x6ED9EBA1u>(c, d, a, b, x[14], f3);
        base::template step<7, 0x6ED9EBA1u>(b, c, d, a, x[4], f3);
        base::template step<14, 0x6ED9EBA1u>(a, b, c, d, x[9], f3);
        base::template step<9, 0x6ED9EBA1u>(d, a, b, c, x[15], f3);
        base::template step<13, 0x6ED9EBA1u>(c, d, a, b, x[8], f3);
        base::template step<15, 0x6ED9EBA1u>(b, c, d, a, x[1], f3);
        base::template step<14, 0x6ED9EBA1u>(a, b, c, d, x[2], f3);
        base::template step<8, 0x6ED9EBA1u>(d, a, b, c, x[7], f3);
        base::template step<13, 0x6ED9EBA1u>(c, d, a, b, x[0], f3);
        base::template step<6, 0x6ED9EBA1u>(b, c, d, a, x[6], f3);
        base::template step<5, 0x6ED9EBA1u>(a, b, c, d, x[13], f3);
        base::template step<12, 0x6ED9EBA1u>(d, a, b, c, x[11], f3);
        base::template step<7, 0x6ED9EBA1u>(c, d, a, b, x[5], f3);
        base::template step<5, 0x6ED9EBA1u>(b, c, d, a, x[12], f3);
        // round 3, right line
        base::template step<9, 0x6D703EF3u>(aa, bb, cc, dd, x[15], f2);
        // The right line uses the functions backwards, f4, f3, f2, f1, so in this family the two
        // lines never apply the same function in the same round.
        base::template step<7, 0x6D703EF3u>(dd, aa, bb, cc, x[5], f2);
        base::template step<15, 0x6D703EF3u>(cc, dd, aa, bb, x[1], f2);
        base::template step<11, 0x6D703EF3u>(bb, cc, dd, aa, x[3], f2);
        base::template step<8, 0x6D703EF3u>(aa, bb, cc, dd, x[7], f2);
        base::template step<6, 0x6D703EF3u>(dd, aa, bb, cc, x[14], f2);
        base::template step<6, 0x6D703EF3u>(cc, dd, aa, bb, x[6], f2);
        base::template step<14, 0x6D703EF3u>(bb, cc, dd, aa, x[9], f2);
        base::template step<12, 0x6D703EF3u>(aa, bb, cc, dd, x[11], f2);
        base::template step<13, 0x6D703EF3u>(dd, aa, bb, cc, x[8], f2);
        base::template step<5, 0x6D703EF3u>(cc, dd, aa, bb, x[12], f2);
        base::template step<14, 0x6D703EF3u>(bb, cc, dd, aa, x[2], f2);
        base::template step<13, 0x6D703EF3u>(aa, bb, cc, dd, x[10], f2);
        base::template step<13, 0x6D703EF3u>(dd, aa, bb, cc, x[0], f2);
        base::template step<7, 0x6D703EF3u>(cc, dd, aa, bb, x[4], f2);
        base::template step<5, 0x6D703EF3u>(bb, cc, dd, aa, x[13], f2);
        this->exchange_registers(c, cc);
        // round 4, left line
        base::template step<11, 0x8F1BBCDCu>(a, b, c, d, x[1], f4);
        // The lookup continues: x[10] was second in round 3, and entry 10 of the round 2 list is
        // 9, so x[9] is second here.
        base::template step<12, 0x8F1BBCDCu>(d, a, b, c, x[9], f4);
        base::template step<14, 0x8F1BBCDCu>(c, d, a, b, x[11], f4);
        base::template step<15, 0x8F1BBCDCu>(b, c, d, a, x[10], f4);
        base::template step<14, 0x8F1BBCDCu>(a, b, c, d, x[0], f4);
        base::template step<15, 0x8F1BBCDCu>(d, a, b, c, x[8], f4);
        base::template step<9, 0x8F1BBCDCu>(c, d, a, b, x[12], f4);
        base::template step<8, 0x8F1BBCDCu>(b, c, d, a, x[4], f4);
        base::template step<9, 0x8F1BBCDCu>(a, b, c, d, x[13], f4);
        base::template step<14, 0x8F1BBCDCu>(d, a, b, c, x[3], f4);
        base::template step<5, 0x8F1BBCDCu>(c, d, a, b, x[7], f4);
        base::template step<6, 0x8F1BBCDCu>(b, c, d, a, x[15], f4);
        base::template step<8, 0x8F1BBCDCu>(a, b, c, d, x[14], f4);
        base::template step<6, 0x8F1BBCDCu>(d, a, b, c, x[5], f4);
        base::template step<5, 0x8F1BBCDCu>(c, d, a, b, x[6], f4);
        base::template step<12, 0x8F1BBCDCu>(b, c, d, a, x[2], f4);
        // round 4, right line
        base::template step<15, 0x00000000u>(aa, bb, cc, dd, x[8], f1);
        // The right line ends without a constant. The five-round family has a nonzero one in its
        // round 4 and reaches zero only in round 5, so these lines cannot be copied from one
        // family to the other.
        base::template step<5, 0x00000000u>(dd, aa, bb, cc, x[6], f1);
        base::template step<8, 0x00000000u>(cc, dd, aa, bb, x[4], f1);
        base::template step<11, 0x00000000u>(bb, cc, dd, aa, x[1], f1);
        base::template step<14, 0x00000000u>(aa, bb, cc, dd, x[3], f1);
        base::template step<14, 0x00000000u>(dd, aa, bb, cc, x[11], f1);
        base::template step<6, 0x00000000u>(cc, dd, aa, bb, x[15], f1);
        base::template step<14, 0x00000000u>(bb, cc, dd, aa, x[0], f1);
        base::template step<6, 0x00000000u>(aa, bb, cc, dd, x[5], f1);
        base::template step<9, 0x00000000u>(dd, aa, bb, cc, x[12], f1);
        base::template step<12, 0x00000000u>(cc, dd, aa, bb, x[2], f1);
        base::template step<9, 0x00000000u>(bb, cc, dd, aa, x[13], f1);
        base::template step<12, 0x00000000u>(aa, bb, cc, dd, x[9], f1);
        base::template step<5, 0x00000000u>(dd, aa, bb, cc, x[7], f1);
        base::template step<15, 0x00000000u>(cc, dd, aa, bb, x[10], f1);
        base::template step<8, 0x00000000u>(bb, cc, dd, aa, x[14], f1);
        // Comes before the caller's sums, so in RIPEMD-256 the swapped d registers are what gets
        // added to the two halves.
        this->exchange_registers(d, dd);
    }
};

// The five-round compression of RIPEMD-160 and RIPEMD-320.
template <unsigned D>
class hash_ripemd_160_320_base : public hash_ripemd_base<D> {
    typedef hash_ripemd_base<D> base;

public:
    // As with the four-word lines, both values are replaced before a step uses them.
    hash_ripemd_160_320_base() : left_e(0), right_e(0) {}
    ~hash_ripemd_160_320_base() override {}

    void reset() override
    {
        base::reset();
        // Set after the base reset, so nothing done there can overwrite it. The constructors in
        // this family do not write this word, which makes reset necessary before the first block.
        this->state[4] = 0xC3D2E1F0u;
    }

    // Empty for RIPEMD-160; RIPEMD-320 overrides it with a swap.
    void exchange_registers(unsigned int&, unsigned int&) override {}

    using base::f1;
    using base::f2;
    using base::f3;
    using base::f4;
    // With y = 0 and z all ones the bracket is 0 and x passes unchanged; with z = 0 x comes out
    // inverted.
    static std::uint32_t f5(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ (y | ~z); }

    // As in the four-round family, with the fifth registers.
    void compress()
    {
        auto& [a, b, c, d] = this->left_line;
        auto& [aa, bb, cc, dd] = this->right_line;
        // Aliases again, so the steps and the hook work directly on the fifth registers. right_e
        // is an input like right_line: the caller must have set it.
        unsigned int& e = left_e;
        unsigned int& ee = right_e;
        unsigned int x[16];
        this->load_left_line_and_words(x);
        // The shared loader stops at word 3, so without this line e would keep its value from the
        // previous block.
        left_e = this->state[4];

        // round 1, left line
        step<11, 0x00000000u>(a, b, c, d, e, x[0], f1);
        // Five names and sixteen steps do not divide evenly, so each round starts one register
        // further round: a, e, d, c, b. After 80 steps the names match the state words again, and
        // the final sums rely on that.
        step<14, 0x00000000u>(e, a, b, c, d, x[1], f1);
        step<15, 0x00000000u>(d, e, a, b, c, x[2], f1);
        step<12, 0x00000000u>(c, d, e, a, b, x[3], f1);
        step<5, 0x00000000u>(b, c, d, e, a, x[4], f1);
        step<8, 0x00000000u>(a, b, c, d, e, x[5], f1);
        step<7, 0x00000000u>(e, a, b, c, d, x[6], f1);
        step<9, 0x00000000u>(d, e, a, b, c, x[7], f1);
        step<11, 0x00000000u>(c, d, e, a, b, x[8], f1);
        step<13, 0x00000000u>(b, c, d, e, a, x[9], f1);
        step<14, 0x00000000u>(a, b, c, d, e, x[10], f1);
        step<15, 0x00000000u>(e, a, b, c, d, x[11], f1);
        step<6, 0x00000000u>(d, e, a, b, c, x[12], f1);
        step<7, 0x00000000u>(c, d, e, a, b, x[13], f1);
        step<9, 0x00000000u>(b, c, d, e, a, x[14], f1);
        step<8, 0x00000000u>(a, b, c, d, e, x[15], f1);
        // round 1, right line
        step<8, 0x50A28BE6u>(aa, bb, cc, dd, ee, x[5], f5);
        // Word order and rotation counts are those of the four-round family, but the right line
        // opens with f5 here, not f4, so the two families already differ in this round.
        step<9, 0x50A28BE6u>(ee, aa, bb, cc, dd, x[14], f5);
        step<9, 0x50A28BE6u>(dd, ee, aa, bb, cc, x[7], f5);
        step<11, 0x50A28BE6u>(cc, dd, ee, aa, bb, x[0], f5);
        step<13, 0x50A28BE6u>(bb, cc, dd, ee, aa, x[9], f5);
        step<15, 0x50A28BE6u>(aa, bb, cc, dd, ee, x[2], f5);
        step<15, 0x50A28BE6u>(ee, aa, bb, cc, dd, x[11], f5);
        step<5, 0x50A28BE6u>(dd, ee, aa, bb, cc, x[4], f5);
        step<7, 0x50A28BE6u>(cc, dd, ee, aa, bb, x[13], f5);
        step<7, 0x50A28BE6u>(bb, cc, dd, ee, aa, x[6], f5);
        step<8, 0x50A28BE6u>(aa, bb, cc, dd, ee, x[15], f5);
        step<11, 0x50A28BE6u>(ee, aa, bb, cc, dd, x[8], f5);
        step<14, 0x50A28BE6u>(dd, ee, aa, bb, cc, x[1], f5);
        step<14, 0x50A28BE6u>(cc, dd, ee, aa, bb, x[10], f5);
        step<12, 0x50A28BE6u>(bb, cc, dd, ee, aa, x[3], f5);
        step<6, 0x50A28BE6u>(aa, bb, cc, dd, ee, x[12], f5);
        // The names stand for fixed registers, not for places in a step. So a is exchanged after
        // round 1 even though round 2 begins by writing e.
        this->exchange_registers(a, aa);
        // round 2, left line
        step<7, 0x5A827999u>(e, a, b, c, d, x[7], f2);
        // Same words, counts and constant as round 2 of the four-round family; what differs is the
        // starting register and the extra work in the five-register step.
        step<6, 0x5A827999u>(d, e, a, b, c, x[4], f2);
        step<8, 0x5A827999u>(c, d, e, a, b, x[13], f2);
        step<13, 0x5A827999u>(b, c, d, e, a, x[1], f2);
        step<11, 0x5A827999u>(a, b, c, d, e, x[10], f2);
        step<9, 0x5A827999u>(e, a, b, c, d, x[6], f2);
        step<7, 0x5A827999u>(d, e, a, b, c, x[15], f2);
        step<15, 0x5A827999u>(c, d, e, a, b, x[3], f2);
        step<7, 0x5A827999u>(b, c, d, e, a, x[12], f2);
        step<12, 0x5A827999u>(a, b, c, d, e, x[0], f2);
        step<15, 0x5A827999u>(e, a, b, c, d, x[9], f2);
        step<9, 0x5A827999u>(d, e, a, b, c, x[5], f2);
        step<11, 0x5A827999u>(c, d, e, a, b, x[2], f2);
        step<7, 0x5A827999u>(b, c, d, e, a, x[14], f2);
        step<13, 0x5A827999u>(a, b, c, d, e, x[11], f2);
        step<12, 0x5A827999u>(e, a, b, c, d, x[8], f2);
        // round 2, right line
        step<9, 0x5C4DD124u>(ee, aa, bb, cc, dd, x[6], f4);
        // f4 here, where the four-round family has f3, because this line counts down from f5.
        step<13, 0x5C4DD124u>(dd, ee, aa, bb, cc, x[11], f4);
        step<15, 0x5C4DD124u>(cc, dd, ee, aa, bb, x[3], f4);
        step<7, 0x5C4DD124u>(bb, cc, dd, ee, aa, x[7], f4);
        step<12, 0x5C4DD124u>(aa, bb, cc, dd, ee, x[0], f4);
        step<8, 0x5C4DD124u>(ee, aa, bb, cc, dd, x[13], f4);
        step<9, 0x5C4DD124u>(dd, ee, aa, bb, cc, x[5], f4);
        step<11, 0x5C4DD124u>(cc, dd, ee, aa, bb, x[10], f4);
        step<7, 0x5C4DD124u>(bb, cc, dd, ee, aa, x[14], f4);
        step<7, 0x5C4DD124u>(aa, bb, cc, dd, ee, x[15], f4);
        step<12, 0x5C4DD124u>(ee, aa, bb, cc, dd, x[8], f4);
        step<7, 0x5C4DD124u>(dd, ee, aa, bb, cc, x[12], f4);
        step<6, 0x5C4DD124u>(cc, dd, ee, aa, bb, x[4], f4);
        step<15, 0x5C4DD124u>(bb, cc, dd, ee, aa, x[9], f4);
        step<13, 0x5C4DD124u>(aa, bb, cc, dd, ee, x[1], f4);
        step<11, 0x5C4DD124u>(ee, aa, bb, cc, dd, x[2], f4);
        // Round 2 ended by writing e, yet b is what changes hands: the choice follows the round
        // number, not the last register written.
        this->exchange_registers(b, bb);
        // round 3, left line
        step<11, 0x6ED9EBA1u>(d, e, a, b, c, x[3], f3);
        step<13, 0x6ED9EBA1u>(c, d, e, a, b, x[10], f3);
        step<6, 0x6ED9EBA1u>(b, c, d, e, a, x[14], f3);
        step<7, 0x6ED9EBA1u>(a, b, c, d, e, x[4], f3);
        step<14, 0x6ED9EBA1u>(e, a, b, c, d, x[9], f3);
        step<9, 0x6ED9EBA1u>(d, e, a, b, c, x[15], f3);
        step<13, 0x6ED9EBA1u>(c, d, e, a, b, x[8], f3);
        step<15, 0x6ED9EBA1u>(b, c, d, e, a, x[1], f3);
        step<14, 0x6ED9EBA1u>(a, b, c, d, e, x[2], f3);
        step<8, 0x6ED9EBA1u>(e, a, b, c, d, x[7], f3);
        step<13, 0x6ED9EBA1u>(d, e, a, b, c, x[0], f3);
        step<6, 0x6ED9EBA1u>(c, d, e, a, b, x[6], f3);
        step<5, 0x6ED9EBA1u>(b, c, d, e, a, x[13], f3);
        step<12, 0x6ED9EBA1u>(a, b, c, d, e, x[11], f3);
        step<7, 0x6ED9EBA1u>(e, a, b, c, d, x[5], f3);
        step<5, 0x6ED9EBA1u>(d, e, a, b, c, x[12], f3);
        // round 3, right line
        step<9, 0x6D703EF3u>(dd, ee, aa, bb, cc, x[15], f3);
        // The middle round is the one place where both lines use the same function, f3. Word
        // order, constant and register contents still keep them apart.
        step<7, 0x6D703EF3u>(cc, dd, ee, aa, bb, x[5], f3);
        step<15, 0x6D703EF3u>(bb, cc, dd, ee, aa, x[1], f3);
        step<11, 0x6D703EF3u>(aa, bb, cc, dd, ee, x[3], f3);
        step<8, 0x6D703EF3u>(ee, aa, bb, cc, dd, x[7], f3);
        step<6, 0x6D703EF3u>(dd, ee, aa, bb, cc, x[14], f3);
        step<6, 0x6D703EF3u>(cc, dd, ee, aa, bb, x[6], f3);
        step<14, 0x6D703EF3u>(bb, cc, dd, ee, aa, x[9], f3);
        step<12, 0x6D703EF3u>(aa, bb, cc, dd, ee, x[11], f3);
        step<13, 0x6D703EF3u>(ee, aa, bb, cc, dd, x[8], f3);
        step<5, 0x6D703EF3u>(dd, ee, aa, bb, cc, x[12], f3);
        step<14, 0x6D703EF3u>(cc, dd, ee, aa, bb, x[2], f3);
        step<13, 0x6D703EF3u>(bb, cc, dd, ee, aa, x[10], f3);
        step<13, 0x6D703EF3u>(aa, bb, cc, dd, ee, x[0], f3);
        step<7, 0x6D703EF3u>(ee, aa, bb, cc, dd, x[4], f3);
        step<5, 0x6D703EF3u>(dd, ee, aa, bb, cc, x[13], f3);
        this->exchange_registers(c, cc);
        // round 4, left line
        step<11, 0x8F1BBCDCu>(c, d, e, a, b, x[1], f4);
        // Word indices come from round 3 through the same lookup: x[10] was second there, and
        // entry 10 of the round 2 list is 9.
        step<12, 0x8F1BBCDCu>(b, c, d, e, a, x[9], f4);
        step<14, 0x8F1BBCDCu>(a, b, c, d, e, x[11], f4);
        step<15, 0x8F1BBCDCu>(e, a, b, c, d, x[10], f4);
        step<14, 0x8F1BBCDCu>(d, e, a, b, c, x[0], f4);
        step<15, 0x8F1BBCDCu>(c, d, e, a, b, x[8], f4);
        step<9, 0x8F1BBCDCu>(b, c, d, e, a, x[12], f4);
        step<8, 0x8F1BBCDCu>(a, b, c, d, e, x[4], f4);
        step<9, 0x8F1BBCDCu>(e, a, b, c, d, x[13], f4);
        step<14, 0x8F1BBCDCu>(d, e, a, b, c, x[3], f4);
        step<5, 0x8F1BBCDCu>(c, d, e, a, b, x[7], f4);
        step<6, 0x8F1BBCDCu>(b, c, d, e, a, x[15], f4);
        step<8, 0x8F1BBCDCu>(a, b, c, d, e, x[14], f4);
        step<6, 0x8F1BBCDCu>(e, a, b, c, d, x[5], f4);
        step<5, 0x8F1BBCDCu>(d, e, a, b, c, x[6], f4);
        step<12, 0x8F1BBCDCu>(c, d, e, a, b, x[2], f4);
        // round 4, right line
        step<15, 0x7A6D76E9u>(cc, dd, ee, aa, bb, x[8], f2);
        // This constant occurs only in the five-round family; the zero constant moves on to round
        // 5.
        step<5, 0x7A6D76E9u>(bb, cc, dd, ee, aa, x[6], f2);
        step<8, 0x7A6D76E9u>(aa, bb, cc, dd, ee, x[4], f2);
        step<11, 0x7A6D76E9u>(ee, aa, bb, cc, dd, x[1], f2);
        step<14, 0x7A6D76E9u>(dd, ee, aa, bb, cc, x[3], f2);
        step<14, 0x7A6D76E9u>(cc, dd, ee, aa, bb, x[11], f2);
        step<6, 0x7A6D76E9u>(bb, cc, dd, ee, aa, x[15], f2);
        step<14, 0x7A6D76E9u>(aa, bb, cc, dd, ee, x[0], f2);
        step<6, 0x7A6D76E9u>(ee, aa, bb, cc, dd, x[5], f2);
        step<9, 0x7A6D76E9u>(dd, ee, aa, bb, cc, x[12], f2);
        step<12, 0x7A6D76E9u>(cc, dd, ee, aa, bb, x[2], f2);
        step<9, 0x7A6D76E9u>(bb, cc, dd, ee, aa, x[13], f2);
        step<12, 0x7A6D76E9u>(aa, bb, cc, dd, ee, x[9], f2);
        step<5, 0x7A6D76E9u>(ee, aa, bb, cc, dd, x[7], f2);
        step<15, 0x7A6D76E9u>(dd, ee, aa, bb, cc, x[10], f2);
        step<8, 0x7A6D76E9u>(cc, dd, ee, aa, bb, x[14], f2);
        this->exchange_registers(d, dd);
        // round 5, left line
        step<9, 0xA953FD4Eu>(b, c, d, e, a, x[4], f5);
        // One more lookup gives the last order: x[9] was second in round 4, and entry 9 of the
        // round 2 list is 0, so x[0] is second here.
        step<15, 0xA953FD4Eu>(a, b, c, d, e, x[0], f5);
        step<5, 0xA953FD4Eu>(e, a, b, c, d, x[5], f5);
        step<11, 0xA953FD4Eu>(d, e, a, b, c, x[9], f5);
        step<6, 0xA953FD4Eu>(c, d, e, a, b, x[7], f5);
        step<8, 0xA953FD4Eu>(b, c, d, e, a, x[12], f5);
        step<13, 0xA953FD4Eu>(a, b, c, d, e, x[2], f5);
        step<12, 0xA953FD4Eu>(e, a, b, c, d, x[10], f5);
        step<5, 0xA953FD4Eu>(d, e, a, b, c, x[14], f5);
        step<12, 0xA953FD4Eu>(c, d, e, a, b, x[1], f5);
        step<13, 0xA953FD4Eu>(b, c, d, e, a, x[3], f5);
        step<14, 0xA953FD4Eu>(a, b, c, d, e, x[8], f5);
        step<11, 0xA953FD4Eu>(e, a, b, c, d, x[11], f5);
        step<8, 0xA953FD4Eu>(d, e, a, b, c, x[6], f5);
        step<5, 0xA953FD4Eu>(c, d, e, a, b, x[15], f5);
        step<6, 0xA953FD4Eu>(b, c, d, e, a, x[13], f5);
        // round 5, right line
        step<8, 0x00000000u>(bb, cc, dd, ee, aa, x[12], f1);
        // Mirrors the left line's first round: f1 and no constant, but with other words and
        // counts.
        step<5, 0x00000000u>(aa, bb, cc, dd, ee, x[15], f1);
        step<12, 0x00000000u>(ee, aa, bb, cc, dd, x[10], f1);
        step<9, 0x00000000u>(dd, ee, aa, bb, cc, x[4], f1);
        step<12, 0x00000000u>(cc, dd, ee, aa, bb, x[1], f1);
        step<5, 0x00000000u>(bb, cc, dd, ee, aa, x[5], f1);
        step<14, 0x00000000u>(aa, bb, cc, dd, ee, x[8], f1);
        step<6, 0x00000000u>(ee, aa, bb, cc, dd, x[7], f1);
        step<8, 0x00000000u>(dd, ee, aa, bb, cc, x[6], f1);
        step<13, 0x00000000u>(cc, dd, ee, aa, bb, x[2], f1);
        step<6, 0x00000000u>(bb, cc, dd, ee, aa, x[13], f1);
        step<5, 0x00000000u>(aa, bb, cc, dd, ee, x[14], f1);
        step<15, 0x00000000u>(ee, aa, bb, cc, dd, x[0], f1);
        step<13, 0x00000000u>(dd, ee, aa, bb, cc, x[3], f1);
        step<11, 0x00000000u>(cc, dd, ee, aa, bb, x[9], f1);
        step<11, 0x00000000u>(bb, cc, dd, ee, aa, x[11], f1);
        // The fifth hand-over completes the set: over the five rounds each register pair is
        // offered to the hook exactly once.
        this->exchange_registers(e, ee);
    }

protected:
    template <unsigned s, std::uint32_t K>
    static void step(unsigned int& a, unsigned int& b, unsigned int& c, unsigned int& d, unsigned int& e,
                     const unsigned int& x, typename base::boolean_function f)
    {
        // The order matters. The base step has to read c before c is rotated below, and e is added
        // after the rotation of a, not before. With a = 1, e = 1, s = 11, K = 0 and the function
        // and word giving 0, a becomes 0x800 + 1 = 0x801.
        base::template step<s, K>(a, b, c, d, x, f);
        a += e;
        c = rotl32(c, 10);
    }

    // The fifth registers sit outside the four-word arrays, so load_right_line and add_lines miss
    // them; code that loads or adds a line must handle them separately.
    unsigned int left_e;
    unsigned int right_e;
};

// The right line of the double-width variants starts from these words.
constexpr std::uint32_t ripemd_extended_words[4] = {0x76543210u, 0xFEDCBA98u, 0x89ABCDEFu, 0x01234567u};

// Both lines start from the same four chaining words and come together only in the crossed sums of
// process_block.
class hash_ripemd128 : public hash_ripemd_128_256_base<128> {
public:
    ~hash_ripemd128() override {}

    void process_block() override
    {
        load_right_line(0);
        compress();
        // New word i is old word i + 1 plus left register i + 2 plus right register i + 3, all
        // modulo 4. Word 1 is overwritten first, so the new word 0 waits in t while the old word 0
        // is still needed for word 3.
        const unsigned int t = state[1] + left_line[2] + right_line[3];
        state[1] = state[2] + left_line[3] + right_line[0];
        state[2] = state[3] + left_line[0] + right_line[1];
        state[3] = state[0] + left_line[1] + right_line[2];
        state[0] = t;
        clear_block();
    }
};

// The five-word counterpart of RIPEMD-128: one shared starting state and crossed sums at the end.
class hash_ripemd160 : public hash_ripemd_160_320_base<160> {
public:
    ~hash_ripemd160() override {}

    void process_block() override
    {
        load_right_line(0);
        // load_right_line copies four words only; this must be done before compress, which reads
        // right_e but never loads it.
        right_e = state[4];
        compress();
        // The same crossing as in RIPEMD-128, modulo 5 with e as register 4: new word 1 is old
        // word 2 plus left d plus right e. t holds the new word 0 until the old one has gone into
        // word 4.
        const unsigned int t = state[1] + left_line[2] + right_line[3];
        state[1] = state[2] + left_line[3] + right_e;
        state[2] = state[3] + left_e + right_line[0];
        state[3] = state[4] + left_line[0] + right_line[1];
        state[4] = state[0] + left_line[1] + right_line[2];
        state[0] = t;
        clear_block();
    }
};

// The double-width variants trade one register between the lines after
// every round; that keeps the two halves from being independent digests.
class hash_ripemd256 : public hash_ripemd_128_256_base<256> {
public:
    ~hash_ripemd256() override {}

    // Words 0 to 3 start the left line and words 4 to 7 the right one. Only this reset fills the
    // upper half.
    void reset() override
    {
        hash_ripemd_128_256_base<256>::reset();
        std::copy(ripemd_extended_words, ripemd_extended_words + 4, state.begin() + 4);
    }

    // Swaps through the references, so the left line goes on with the right line's value and the
    // other way round.
    void exchange_registers(unsigned int& left, unsigned int& right) override { std::swap(left, right); }

    void process_block() override
    {
        // The right half has its own chaining words, so the load starts at word 4 rather than at
        // 0.
        load_right_line(4);
        compress();
        // No crossed sums here: the lines have already mixed through the swaps, and each result
        // goes back to the half it was loaded from.
        add_lines(4);
        clear_block();
    }
};

class hash_ripemd320 : public hash_ripemd_160_320_base<320> {
public:
    ~hash_ripemd320() override {}

    void reset() override
    {
        // Sets word 4, the fifth word of the left half. The right half then begins at word 5, one
        // place later than in RIPEMD-256.
        hash_ripemd_160_320_base<320>::reset();
        std::copy(ripemd_extended_words, ripemd_extended_words + 4, state.begin() + 5);
        // The shared table has four words, so the fifth word of the right half is written
        // separately.
        state[9] = 0x3C2D1E0Fu;
    }

    // Called five times per block, the last time with the e registers, so the final additions
    // below already see them swapped.
    void exchange_registers(unsigned int& left, unsigned int& right) override { std::swap(left, right); }

    void process_block() override
    {
        load_right_line(5);
        // Word 9 is the right half's fifth word; load_right_line(5) stops at word 8.
        right_e = state[9];
        compress();
        // Covers words 0 to 3 and 5 to 8. The two lines after it add the fifth registers to words
        // 4 and 9; without them these words would stay at their starting values for the whole
        // message.
        add_lines(5);
        state[4] += left_e;
        state[9] += right_e;
        clear_block();
    }
};

}  // namespace hash
}  // namespace stream
}  // namespace crypto
}  // namespace obru
