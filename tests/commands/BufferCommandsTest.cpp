// NEW_BUFFER (all sources but files), FILL_BUFFER and PRINT_BUFFER against a
// store of their own.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "buffer/MemoryBuffer.h"
#include "commands/CmdFillBuffer.h"
#include "commands/CmdNewBuffer.h"
#include "commands/CmdPrintBuffer.h"
#include "script/VariableStore.h"

namespace {

using namespace Parser::WrapperLib;
using Buffer::DataElement;
using Buffer::MemoryArea;
using Buffer::MemoryBuffer;
using QuarnelTest::CoutCapture;

// The tests compare captured output as whole strings, so each space and newline here matters. The
// text stands for one fill with an empty pattern; a command that makes two such fills is expected
// to print it twice in a row.
const std::string emptyPatternReport =
    "MemoryBuffer(fillMemory-Operation). dataPattern was empty, so nothing is filled\n"
    "  Nothing was filled!\n";

using QuarnelTest::Outcome;
using QuarnelTest::runCommand;

// Element i of the expected picture: 'v' + byte = valid data, 'f' + byte =
// invalid with that filler. Written as {valid, byte} pairs.
struct Cell {
    bool valid;
    std::uint8_t byte;
};

// Compares the part of each element that its validity makes visible: the data of a valid element,
// the filler of an invalid one. The other byte goes unchecked, so a stray filler under valid data
// would pass here. A test that cares about all three fields has to compare them itself.
void expectElements(const MemoryBuffer& buffer, std::uint64_t start, const std::vector<Cell>& cells)
{
    EXPECT_EQ(buffer.getStartAddress(), start);
    // The length must match before the loop indexes both sequences. A failed ASSERT returns from
    // this helper alone; the calling test carries on with its next statement.
    ASSERT_EQ(buffer.getDataLength(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Elements are indexed by offset from the start address, not by address: in a buffer that
        // starts at 0x10, address 0x13 is index 3.
        const DataElement& e = buffer.dataElementsRef()[i];
        if (cells[i].valid) {
            EXPECT_EQ(e.valid, 1) << "offset " << i;
            EXPECT_EQ(e.data, cells[i].byte) << "offset " << i;
        } else {
            EXPECT_EQ(e.valid, 0) << "offset " << i;
            EXPECT_EQ(e.filler, cells[i].byte) << "offset " << i;
        }
    }
}

// Such a cell matches an element with valid 0 and filler 0, which is what the tests expect
// wherever nothing has been written.
std::vector<Cell> zeros(std::size_t count) { return std::vector<Cell>(count, Cell{false, 0}); }

// Builds a buffer exactly as long as the list, with every element valid and its filler 0.
// DataElement takes data, filler and valid in that order, so b, 0, 1 is a defined byte b.
MemoryBuffer valuesAt(std::uint64_t start, const std::vector<std::uint8_t>& bytes)
{
    MemoryBuffer buffer(start, bytes.size());
    std::vector<DataElement> pattern;
    for (std::uint8_t b : bytes) pattern.emplace_back(b, 0, 1);
    // An empty list skips the fill, because filling with an empty pattern prints a report. The
    // dump test relies on this for its row with a count of 0.
    if (!pattern.empty()) buffer.fillMemory(pattern, start);
    return buffer;
}

// ---------------------------------------------------------------- NEW_BUFFER

CmdNewBuffer newBuffer(const std::string& name, std::uint32_t kind)
{
    CmdNewBuffer command;
    command.bufferName = name;
    command.sourceKind = kind;
    return command;
}

TEST(NewBuffer, RequestedRangeComesFromTheBufferRangeElseTheAreas)
{
    struct Case {
        MemoryArea bufferRange;
        std::deque<MemoryArea> areas;
        std::uint64_t start, length;
    };
    // A start or a length other than 0 is enough for the buffer range to win: {7, 0} is kept,
    // while {0, 0} falls back to the areas. The areas give the span from the lowest start to the
    // highest end. {0x10, 4} and {0x40, 4} end at 0x14 and 0x44, so the length is 0x44 - 0x10 =
    // 0x34. With {0x40, 4} and {0x10, 0x100} the earlier area also ends last, at 0x110, which
    // gives 0x100.
    const Case cases[] = {
        {{0, 0}, {}, 0, 0},
        {{0x100, 3}, {{0x10, 4}}, 0x100, 3},
        {{0, 5}, {}, 0, 5},
        {{7, 0}, {}, 7, 0},
        {{0, 0}, {{0x10, 4}, {0x40, 4}}, 0x10, 0x34},
        {{0, 0}, {{0x40, 4}, {0x10, 0x100}}, 0x10, 0x100},
        {{0, 0}, {{0x40, 0}}, 0x40, 0},
        // The smallest start is searched from 2^64 - 1, so areas that all
        // begin at 0xFFFFFFFF keep that start.
        {{0, 0}, {{0xFFFFFFFF, 4}}, 0xFFFFFFFF, 4},
        {{0, 0}, {{0xFFFFFFFF, 4}, {0xFFFFFFFF, 1}}, 0xFFFFFFFF, 4},
    };
    for (const Case& c : cases) {
        CmdNewBuffer command;
        command.bufferRange = c.bufferRange;
        command.areas = c.areas;
        const MemoryArea range = command.requestedRange();
        EXPECT_EQ(range.startAddress, c.start);
        EXPECT_EQ(range.dataLength, c.length);
    }
}

TEST(NewBuffer, EmptyBuildsZeroElementsOverTheRange)
{
    Parser::VariableStore store;
    CmdNewBuffer plain = newBuffer("plain", Empty);
    CmdNewBuffer areas = newBuffer("areas", Empty);
    areas.areas = {{0x10, 4}, {0x40, 4}};
    CmdNewBuffer top = newBuffer("top", Empty);
    top.areas = {{0xFFFFFFFF, 2}};
    // An initializer list holds const copies of its elements, so the loop goes over pointers in
    // order to run the named commands themselves.
    for (CmdNewBuffer* command : {&plain, &areas, &top}) {
        const Outcome outcome = runCommand(*command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
    }
    // With neither range nor areas the command still stores a buffer, of length 0 at address 0.
    // The gap between the two areas of the second command belongs to its buffer too: 0x10 up to
    // 0x44 makes 0x34 elements.
    expectElements(store.bufferVariables.at("plain"), 0, {});
    expectElements(store.bufferVariables.at("areas"), 0x10, zeros(0x34));
    expectElements(store.bufferVariables.at("top"), 0xFFFFFFFF, zeros(2));
    // The command set no byte order, and the stored buffer then reports 0.
    EXPECT_EQ(store.bufferVariables.at("plain").getByteOrder(), 0u);
}

TEST(NewBuffer, FromValuesPlacesLowBytesAtZeroBeforeRangeAndAreasApply)
{
    struct Case {
        std::vector<std::uint32_t> values;
        MemoryArea bufferRange;
        std::deque<MemoryArea> areas;
        bool moveTo0x100;
        std::string report;
        std::uint64_t start;
        std::vector<Cell> cells;
    };
    // The values first lie at address 0 onwards, and the range or the areas then pick from there.
    // Range {0x100, 3} misses addresses 0 to 2 and yields three zero elements, whereas moving the
    // start to 0x100 carries the values along. Area {1, 2} keeps the values 2 and 3. Areas {3, 4}
    // and {0, 1} span 0 up to 7, with value 1 at offset 0, value 4 at offset 3 and undefined
    // elements elsewhere. 0x1AB is cut to 0xAB.
    const Case cases[] = {
        {{0x1AB, 2}, {0, 0}, {}, false, "", 0, {{true, 0xAB}, {true, 2}}},
        {{1, 2, 3}, {0x100, 3}, {}, false, "", 0x100, zeros(3)},
        {{1, 2, 3}, {0, 0}, {}, true, "", 0x100, {{true, 1}, {true, 2}, {true, 3}}},
        {{1, 2, 3, 4}, {0, 0}, {{1, 2}}, false, "", 1, {{true, 2}, {true, 3}}},
        {{1, 2, 3}, {0, 5}, {}, false, "", 0, {{true, 1}, {true, 2}, {true, 3}, {false, 0}, {false, 0}}},
        {{1, 2, 3, 4}, {0, 0}, {{3, 4}, {0, 1}}, false, "", 0,
         {{true, 1}, {false, 0}, {false, 0}, {true, 4}, {false, 0}, {false, 0}, {false, 0}}},
        {{}, {0, 0}, {}, false, emptyPatternReport, 0, {}},
        {{}, {0x10, 2}, {}, false, emptyPatternReport, 0x10, zeros(2)},
        // A zero-length area strictly inside the values is extracted with
        // length 0 and reports it; one at the values' start is skipped.
        {{1, 2, 3}, {0, 0}, {{1, 0}, {0, 1}}, false, emptyPatternReport, 0, {{true, 1}}},
        {{1, 2, 3}, {0, 0}, {{0, 0}, {2, 1}}, false, "", 0, {{false, 0}, {false, 0}, {true, 3}}},
    };
    for (const Case& c : cases) {
        Parser::VariableStore store;
        CmdNewBuffer command = newBuffer("v", FromValues);
        command.hexList = c.values;
        command.bufferRange = c.bufferRange;
        command.areas = c.areas;
        command.hasStartAddress = c.moveTo0x100;
        // The address is set in each row, so the flag alone decides whether the buffer moves. Rows
        // with the flag off also check that a leftover address has no effect.
        command.startAddress = 0x100;
        const Outcome outcome = runCommand(command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, c.report);
        // The trace shows the number of values, which several rows share. Take the start address
        // and offset in the failure text as well to find the row.
        SCOPED_TRACE(c.values.size());
        expectElements(store.bufferVariables.at("v"), c.start, c.cells);
    }
}

TEST(NewBuffer, FromBuffersOverlaysLaterSourcesIncludingTheirInvalidElements)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("a", valuesAt(0x10, {1, 2, 3, 4}));
    MemoryBuffer b(0x12, 4);  // invalid except 0x13
    // The single pattern element repeats over all four addresses, 0x12 to 0x15. The next call then
    // turns 0x13 into valid data 9, so this wide fill has to come first.
    b.fillMemory({DataElement(0, 0x77, 0)}, 0x12, 4);
    b.fillMemory({DataElement(9, 0, 1)}, 0x13, 1);
    store.bufferVariables.emplace("b", b);

    CmdNewBuffer both = newBuffer("ab", FromBuffers);
    both.sourceBufferNames = {"a", "b"};
    CmdNewBuffer reversed = newBuffer("ba", FromBuffers);
    reversed.sourceBufferNames = {"b", "a"};
    for (CmdNewBuffer* command : {&both, &reversed}) {
        const Outcome outcome = runCommand(*command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
    }
    // The sources span 0x10 to 0x15. At 0x12 the valid 3 of the first source gives way to the
    // invalid 0x77 of the second, and at 0x13 the 4 gives way to 9. Merging therefore copies
    // elements whole and does not prefer valid ones.
    expectElements(store.bufferVariables.at("ab"), 0x10,
                   {{true, 1}, {true, 2}, {false, 0x77}, {true, 9}, {false, 0x77}, {false, 0x77}});
    // With the order swapped, the four valid values win wherever both sources overlap. What is
    // left of the other source is 0x14 and 0x15, beyond the end of the last one merged.
    expectElements(store.bufferVariables.at("ba"), 0x10,
                   {{true, 1}, {true, 2}, {true, 3}, {true, 4}, {false, 0x77}, {false, 0x77}});
}

TEST(NewBuffer, FromBuffersWithoutAreasEqualsMergingACopyOfEachSource)
{
    // Random sources, overlapping, whose elements carry all three fields
    // (valid data with a filler too), merged with and without a range.
    std::mt19937 random(3);
    // All rounds draw from one generator with a fixed seed, so a round depends on the draws of the
    // rounds before it. To reproduce round 57, run the loop from 0 up to 57 rather than starting
    // there. Adding or removing a draw changes everything after it.
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Parser::VariableStore store;
        CmdNewBuffer command = newBuffer("merged", FromBuffers);
        // Between 0 and 3 sources. With 0 the name list stays empty, and the bounding range of an
        // empty list is put to the test as well.
        const int sources = static_cast<int>(random() % 4);
        for (int n = 0; n < sources; ++n) {
            // Starts lie in 0x100 to 0x11F and lengths in 0 to 23, so sources often overlap and
            // some are empty.
            MemoryBuffer source(0x100 + random() % 32, random() % 24);
            for (std::uint64_t at = 0; at < source.getDataLength(); ++at) {
                const auto bits = random();
                // One draw serves the whole element: bit 0 decides whether it gets valid data,
                // bits 8 to 15 give the filler and bits 16 to 23 the data. The filler is written
                // first for every element, and the data follows for about half of them.
                source.fillMemory({DataElement(0, static_cast<std::uint8_t>(bits >> 8), 0)},
                                  source.getStartAddress() + at, 1);
                if (bits & 1) source.fillMemory({DataElement(static_cast<std::uint8_t>(bits >> 16), 0, 1)},
                                                source.getStartAddress() + at, 1);
            }
            const std::string name = "s" + std::to_string(n);
            store.bufferVariables.emplace(name, source);
            command.sourceBufferNames.push_back(name);
            if (random() % 4 == 0) command.sourceBufferNames.push_back(name);  // the same source twice
        }
        // About half of the rounds set a range, starting at 0xF8 to 0x127 with 1 to 40 elements.
        // It can begin before the sources, cut into them or reach past them. As its length is at
        // least 1, it is never mistaken for a range that was not given.
        if (random() % 2 == 0) command.bufferRange = MemoryArea(0xF8 + random() % 48, 1 + random() % 40);

        // The expected result is built the long way round: copy each source over its full range,
        // then merge the copies in name order. A name listed twice is copied and merged twice.
        // This happens before the command runs, from the same store and the same command object.
        std::deque<MemoryBuffer> copies;
        std::deque<MemoryArea> copyRanges;
        for (const std::string& name : command.sourceBufferNames) {
            const MemoryBuffer& source = store.bufferVariables.at(name);
            copies.push_back(command.copyAreas(source, MemoryArea(source.getStartAddress(), source.getDataLength())));
            copyRanges.emplace_back(copies.back().getStartAddress(), copies.back().getDataLength());
        }
        // The command has no areas here, so this returns either the range drawn above or {0, 0}.
        // In the second case the target becomes the span of all copies.
        const MemoryArea range = command.requestedRange();
        const MemoryArea target =
            range.startAddress == 0 && range.dataLength == 0 ? CmdNewBuffer::boundingRange(copyRanges) : range;
        MemoryBuffer expected(target.startAddress, target.dataLength);
        for (const MemoryBuffer& copy : copies) expected.mergeMemoryBuffer(copy);

        const Outcome outcome = runCommand(command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        const MemoryBuffer& merged = store.bufferVariables.at("merged");
        // Start and length are asserted first because the loop below uses one index for both
        // buffers.
        ASSERT_EQ(merged.getStartAddress(), expected.getStartAddress());
        ASSERT_EQ(merged.getDataLength(), expected.getDataLength());
        for (std::size_t i = 0; i < merged.getDataLength(); ++i) {
            const DataElement& got = merged.dataElementsRef()[i];
            const DataElement& want = expected.dataElementsRef()[i];
            // All three fields have to agree, including a filler that lies under valid data, which
            // expectElements would let pass.
            ASSERT_TRUE(got.data == want.data && got.filler == want.filler && got.valid == want.valid)
                << "offset " << i;
        }
    }
}

TEST(NewBuffer, FromBufferWithAreasCopiesOnlyTheAreasAndZeroesTheRest)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("x", valuesAt(0x100, {1, 2, 3, 4, 5, 6, 7, 8}));
    // This source overlaps the upper half of the first one, 0x104 to 0x107, with different bytes,
    // so the expected cells show which source an element came from.
    store.bufferVariables.emplace("y", valuesAt(0x104, {0xA, 0xB, 0xC, 0xD}));
    struct Case {
        std::deque<std::string> names;
        MemoryArea bufferRange;
        std::deque<MemoryArea> areas;
        std::string report;
        std::uint64_t start;
        std::vector<Cell> cells;
    };
    // In the first row the areas end at 0x102 and 0x107, so the buffer runs from 0xF0 for 0x17
    // elements, and address 0x100 lands at offset 0x10. In the row with two sources, the second
    // one starts at 0x104: it leaves the 1 and 2 at 0x100 and 0x101 alone and puts 0xC and 0xD at
    // 0x106 and 0x107. A zero-length area inside the source reports an empty pattern, while one at
    // the source's start stays silent but still counts for the span.
    const Case cases[] = {
        // The range of the new buffer is the bounding range of the areas.
        {{"x"}, {0, 0}, {{0xF0, 0x12}, {0x106, 1}}, "", 0xF0,
         [] { auto c = zeros(0x17); c[0x10] = {true, 1}; c[0x11] = {true, 2}; c[0x16] = {true, 7}; return c; }()},
        // A range that ends before the source: no copy reaches it.
        {{"x"}, {0x10, 4}, {}, "", 0x10, zeros(4)},
        // Outside its areas a later source overwrites with {0, 0, 0}.
        {{"x", "y"}, {0x100, 8}, {{0x100, 2}, {0x106, 2}}, "", 0x100,
         {{true, 1}, {true, 2}, {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 0xC}, {true, 0xD}}},
        {{"x"}, {0, 0}, {{0x104, 0}}, emptyPatternReport, 0x104, {}},
        {{"x"}, {0, 0}, {{0x100, 0}, {0x101, 1}}, "", 0x100, {{false, 0}, {true, 2}}},
    };
    for (const Case& c : cases) {
        CmdNewBuffer command = newBuffer("new", FromBuffers);
        command.sourceBufferNames = c.names;
        command.bufferRange = c.bufferRange;
        command.areas = c.areas;
        // Each row runs on its own copy. The command stores its result under the same name every
        // time, and an existing buffer of that name is kept, so a shared store would show the
        // first row's result to all later rows.
        Parser::VariableStore copy = store;
        const Outcome outcome = runCommand(command, copy);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, c.report);
        expectElements(copy.bufferVariables.at("new"), c.start, c.cells);
    }
}

TEST(NewBuffer, StoredByteOrderIsTheCommandsOwn)
{
    Parser::VariableStore store;
    MemoryBuffer source = valuesAt(0, {1});
    // The source gets an order of its own so that inheriting it would show: with an unspecified
    // command order, the new buffer must not come out as little endian.
    source.setByteOrder(Buffer::LittleEndian);
    store.bufferVariables.emplace("src", source);
    const std::uint32_t orders[] = {Buffer::Unspecified, Buffer::LittleEndian, Buffer::BigEndian};
    for (std::uint32_t order : orders) {
        for (std::uint32_t kind : {std::uint32_t(Empty), std::uint32_t(FromValues), std::uint32_t(FromBuffers)}) {
            CmdNewBuffer command = newBuffer("n", kind);
            // The inputs for all source kinds are filled in at once, and the kind decides which of
            // them the command uses. That lets one loop body serve all three.
            command.hexList = {1};
            command.sourceBufferNames = {"src"};
            command.byteOrder = order;
            Parser::VariableStore copy = store;
            EXPECT_TRUE(runCommand(command, copy).success);
            EXPECT_EQ(copy.bufferVariables.at("n").getByteOrder(), order) << "kind " << kind;
        }
    }
}

TEST(NewBuffer, ChangeStartAddressThatDoesNotFitKeepsTheOldStart)
{
    Parser::VariableStore store;
    CmdNewBuffer command = newBuffer("n", Empty);
    command.bufferRange = {0x10, 0x20};
    command.hasStartAddress = true;
    command.startAddress = 0xFFFFFFFFFFFFFFF0ull;  // not reachable from a script, but the guard holds
    const Outcome outcome = runCommand(command, store);
    EXPECT_TRUE(outcome.success);
    // The highest start allowed is 2^64 - 1 less the length: 0xffffffffffffffff - 0x20 =
    // 0xffffffffffffffdf. The requested address lies above it, so the move is refused with a
    // report. The command succeeds all the same and stores the buffer at its original 0x10.
    EXPECT_EQ(outcome.output,
              "MemoryBuffer(setStartingAddress-Operation). StartAddress (0xfffffffffffffff0) is to big.\n"
              "  Possible max startAddress for this object is (0xffffffffffffffdf).\n"
              "  StartAddress has not been changed!\n");
    EXPECT_EQ(store.bufferVariables.at("n").getStartAddress(), 0x10u);
}

TEST(NewBuffer, FirstBufferOfANameStays)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("a", valuesAt(0x20, {5, 6}));
    CmdNewBuffer again = newBuffer("a", FromValues);
    again.hexList = {1, 2, 3};
    CmdNewBuffer self = newBuffer("a", FromBuffers);
    self.sourceBufferNames = {"a"};
    // The first command would build three values at address 0, the second reads the very buffer
    // whose name it wants to store under. Both succeed without a word, so neither the result nor
    // the output tells a script that nothing was replaced.
    for (CmdNewBuffer* command : {&again, &self}) {
        const Outcome outcome = runCommand(*command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        expectElements(store.bufferVariables.at("a"), 0x20, {{true, 5}, {true, 6}});
    }
}

TEST(NewBuffer, MissingSourceFailsWithTheErrorPairOnlyUnderTheFlag)
{
    for (bool flag : {true, false}) {
        Parser::VariableStore store;
        store.bufferVariables.emplace("a", valuesAt(0, {1}));
        CmdNewBuffer command = newBuffer("n", FromBuffers);
        // The unknown name stands between two known ones, so the command has already met a usable
        // source when it fails. No partly merged buffer may be left in the store.
        command.sourceBufferNames = {"a", "missing", "a"};
        const Outcome outcome = runCommand(command, store, flag);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.output, flag ? "Error: Buffer Variable missing not found !\nOperation aborted.\n" : "");
        EXPECT_EQ(store.bufferVariables.count("n"), 0u);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The second test
// is nested because a preprocessor without __has_feature could not parse the call if it stood in
// the same condition as the defined check.
#define QUARNEL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARNEL_UNDER_ASAN 1
#endif
#endif

#ifndef QUARNEL_UNDER_ASAN
// Runs in the child of a death test: the exit code tells the parent the result.
[[noreturn]] void createUnderAddressSpaceLimit(std::uint32_t kind)
{
    std::uint64_t usedKiB = 0;
    std::ifstream status("/proc/self/status");
    // Reads the file word by word; the number after the VmSize label is the current address space
    // in KiB. If the label is not found, usedKiB stays 0 and the limit below becomes 256 MiB in
    // total.
    for (std::string word; status >> word;) {
        if (word == "VmSize:") status >> usedKiB;
    }
    // 256u << 10 is 262144 KiB, or 256 MiB of headroom, and the outer shift turns KiB into bytes.
    // A process at 20480 KiB gets (20480 + 262144) * 1024 = 289406976 bytes.
    const rlim_t limit = (usedKiB + (256u << 10)) << 10;
    // Soft and hard limit are both lowered. An unprivileged process cannot raise the hard limit
    // again, which is one reason to do this in a child process.
    const rlimit addressSpace = {limit, limit};
    if (setrlimit(RLIMIT_AS, &addressSpace) != 0) std::_Exit(2);  // never allocate without the limit

    Parser::VariableStore store;
    store.bufferVariables.emplace("src", valuesAt(0, {1, 2}));
    CmdNewBuffer command = newBuffer("huge", kind);
    command.hexList = {1, 2};
    command.sourceBufferNames = {"src"};
    command.bufferRange = {0, 0x20000000};  // 1.5 GiB of elements, far above the limit
    const Outcome outcome = runCommand(command, store);
    // All three must hold: the command fails, nothing is stored under the name, and the output is
    // exactly the out-of-memory message. _Exit then ends the child at once, without destructors or
    // exit handlers.
    const bool expected =
        !outcome.success && store.bufferVariables.count("huge") == 0 &&
        outcome.output ==
            "Error: Buffer huge could not be created, not enough memory !\nOperation aborted.\n";
    std::_Exit(expected ? 0 : 1);
}
#endif

// Storage running out below the memory image's limits ends the command with
// its own message instead of aborting the run. The child process gets an
// address-space limit a little above what it already uses, so the request
// fails at once and no memory is ever touched.
TEST(NewBufferDeathTest, RunningOutOfStorageIsReportedAndFails)
{
#ifdef QUARNEL_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit allows";
#else
    // In this style the child starts the test binary afresh instead of just forking, so the
    // address space it measures is its own and does not depend on what earlier tests allocated.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (std::uint32_t kind : {std::uint32_t(Empty), std::uint32_t(FromValues), std::uint32_t(FromBuffers)}) {
        // The empty pattern matches whatever the child writes to stderr, so the exit code alone
        // decides. Codes 1 and 2, for a wrong outcome and for a limit that could not be set, both
        // fail the test.
        EXPECT_EXIT(createUnderAddressSpaceLimit(kind), ::testing::ExitedWithCode(0), "") << "kind " << kind;
    }
#endif
}

// --------------------------------------------------------------- FILL_BUFFER

CmdFillBuffer fill(const std::string& name, std::uint32_t kind, std::vector<std::uint32_t> values = {},
                   std::deque<MemoryArea> areas = {})
{
    CmdFillBuffer command;
    command.bufferName = name;
    command.fillKind = kind;
    command.fillValues = std::move(values);
    command.areas = std::move(areas);
    return command;
}

TEST(FillBuffer, ValuesAndFillersAreClippedToTheBufferAndRestartPerWindow)
{
    struct Case {
        std::uint32_t kind;
        std::vector<std::uint32_t> values;
        std::deque<MemoryArea> areas;
        std::vector<Cell> cells;  // buffer at 0x12, 8 elements, initially 0xE0+i valid at even offsets
    };
    // Even offsets hold valid data 0xE0, 0xE2, 0xE4 and 0xE6, odd offsets are invalid with filler
    // 0. Having both kinds side by side lets the rows tell data writes from filler writes.
    const auto initial = [] {
        std::vector<Cell> c;
        for (std::uint8_t i = 0; i < 8; ++i) c.push_back(i % 2 == 0 ? Cell{true, std::uint8_t(0xE0 + i)} : Cell{false, 0});
        return c;
    };
    // Applies {offset, cell} pairs on top of the initial picture, so a row names just the elements
    // that its command should change.
    const auto with = [&](std::initializer_list<std::pair<std::size_t, Cell>> changes) {
        std::vector<Cell> c = initial();
        for (const auto& change : changes) c[change.first] = change.second;
        return c;
    };
    // The buffer covers 0x12 to 0x19. Area {0x10, 5} ends at 0x14, which leaves three elements: 1,
    // 2, 1. For {0x18, 0x10} two elements remain and get 1 and 2; the next area begins with 1
    // again, not with the 3 that was left over. In the last filler row the window starts at offset
    // 2, so 0x22 falls on the odd offsets, while 0x11 falls on valid elements, whose filler is not
    // compared.
    const Case cases[] = {
        {WithValues, {1, 2}, {{0x10, 5}}, with({{0, {true, 1}}, {1, {true, 2}}, {2, {true, 1}}})},
        {WithValues, {0x1FF}, {{0x13, 1}}, with({{1, {true, 0xFF}}})},
        {WithValues, {1, 2, 3}, {{0x18, 0x10}, {0x13, 2}},
         with({{6, {true, 1}}, {7, {true, 2}}, {1, {true, 1}}, {2, {true, 2}}})},
        {WithValues, {7}, {{0x10, 2}, {0x1A, 4}, {0x15, 0}}, initial()},  // outside, or empty: nothing
        {WithValues, {4, 5}, {}, {{true, 4}, {true, 5}, {true, 4}, {true, 5}, {true, 4}, {true, 5}, {true, 4}, {true, 5}}},
        // Fillers change only undefined addresses' visible values.
        {WithFiller, {0xFF}, {}, with({{1, {false, 0xFF}}, {3, {false, 0xFF}}, {5, {false, 0xFF}}, {7, {false, 0xFF}}})},
        {WithFiller, {0x11, 0x22}, {{0x14, 0x100}}, with({{3, {false, 0x22}}, {5, {false, 0x22}}, {7, {false, 0x22}}})},
    };
    for (const Case& c : cases) {
        Parser::VariableStore store;
        MemoryBuffer buffer(0x12, 8);
        for (std::uint8_t i = 0; i < 8; i += 2) buffer.fillMemory({DataElement(std::uint8_t(0xE0 + i), 0, 1)}, 0x12 + i);
        store.bufferVariables.emplace("b", buffer);
        CmdFillBuffer command = fill("b", c.kind, c.values, c.areas);
        const Outcome outcome = runCommand(command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        SCOPED_TRACE(c.kind);
        expectElements(store.bufferVariables.at("b"), 0x12, c.cells);
    }
}

TEST(FillBuffer, EmptyValueListGetsTheEmptyPatternReportAndStillSucceeds)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("b", MemoryBuffer(0, 4));
    // Each area makes a fill of its own, hence two reports. They appear although the flag is
    // false: it silences the command's error pair but not this text.
    CmdFillBuffer command = fill("b", WithValues, {}, {{0, 2}, {2, 2}});
    const Outcome outcome = runCommand(command, store, false);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output, emptyPatternReport + emptyPatternReport);
}

TEST(FillBuffer, StringIsWrittenOnceAtEachAreaUnclipped)
{
    struct Case {
        std::deque<MemoryArea> areas;
        std::string report;
        std::vector<Cell> cells;  // buffer at 0x100, 6 elements
    };
    // An area supplies just the address; its length neither cuts nor repeats the text. In the
    // second row ABC goes to offsets 2 to 4 first, then to 0 to 2, so the C replaces the earlier A
    // and the result is A B C B C. At 0x104 the text would end at 0x107, past the buffer's end at
    // 0x106, and not even the part that fits is written.
    const Case cases[] = {
        {{{0x100, 1}}, "", {{true, 'A'}, {true, 'B'}, {true, 'C'}, {false, 0}, {false, 0}, {false, 0}}},
        {{{0x102, 0x100}, {0x100, 0}}, "",
         {{true, 'A'}, {true, 'B'}, {true, 'C'}, {true, 'B'}, {true, 'C'}, {false, 0}}},
        {{{0x104, 1}},
         "MemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0x3) are too many.\n  Nothing was filled!\n",
         zeros(6)},
        {{{0xFF, 1}},
         "MemoryBuffer(fillMemory-Operation). StartAddress int (255) was not in range of memoryBuffer.\n"
         "  Possible max range could be from int [ 0x100 to 0x106].\n  Nothing was filled!\n",
         zeros(6)},
        // Without areas the text goes once at the buffer's start.
        {{}, "", {{true, 'A'}, {true, 'B'}, {true, 'C'}, {false, 0}, {false, 0}, {false, 0}}},
    };
    for (const Case& c : cases) {
        Parser::VariableStore store;
        store.bufferVariables.emplace("b", MemoryBuffer(0x100, 6));
        // The kind is passed as 0 because setFillString, called next, sets it along with the text.
        CmdFillBuffer command = fill("b", 0, {}, c.areas);
        command.setFillString("ABC");
        const Outcome outcome = runCommand(command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, c.report);
        expectElements(store.bufferVariables.at("b"), 0x100, c.cells);
    }
}

TEST(FillBuffer, StringCharactersAboveSevenBitsWriteTheirByte)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("b", MemoryBuffer(0, 3));
    CmdFillBuffer command = fill("b", 0, {}, {{0, 3}});
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the A would become part of the \xFF escape.
    command.setFillString("\xE4\xFF" "A");
    EXPECT_EQ(command.fillKind, WithString);
    EXPECT_TRUE(runCommand(command, store).success);
    expectElements(store.bufferVariables.at("b"), 0, {{true, 0xE4}, {true, 0xFF}, {true, 'A'}});
}

TEST(FillBuffer, CrcByteOrderIsTheCommandsElseTheBuffers)
{
    struct Case {
        std::uint32_t bufferOrder, commandOrder;
        std::vector<std::uint8_t> written;
    };
    // The bytes as they lie in the crc map, and the same four back to front. The big-endian order
    // writes the second form; little endian and unspecified write the first.
    const std::vector<std::uint8_t> stored = {0x44, 0x33, 0x22, 0x11};
    const std::vector<std::uint8_t> reversed = {0x11, 0x22, 0x33, 0x44};
    const Case cases[] = {
        {Buffer::Unspecified, Buffer::Unspecified, stored},
        {Buffer::LittleEndian, Buffer::Unspecified, stored},
        {Buffer::BigEndian, Buffer::Unspecified, reversed},
        {Buffer::Unspecified, Buffer::BigEndian, reversed},
        {Buffer::LittleEndian, Buffer::BigEndian, reversed},
        {Buffer::BigEndian, Buffer::LittleEndian, stored},
    };
    for (const Case& c : cases) {
        Parser::VariableStore store;
        store.crcVariables["crc"] = stored;
        MemoryBuffer buffer(0, 4);
        buffer.setByteOrder(c.bufferOrder);
        store.bufferVariables.emplace("b", buffer);
        CmdFillBuffer command = fill("b", WithCrc);
        command.crcName = "crc";
        command.byteOrder = c.commandOrder;
        EXPECT_TRUE(runCommand(command, store).success);
        std::vector<std::uint8_t> bytes;
        store.bufferVariables.at("b").extractBytes(bytes, 0, 4);
        EXPECT_EQ(bytes, c.written) << c.bufferOrder << "/" << c.commandOrder;
        // Turning the bytes round must not touch the stored crc, or a second fill would write them
        // the other way. Likewise, the command's order applies to this one fill and is not taken
        // over by the buffer.
        EXPECT_EQ(store.crcVariables["crc"], (std::vector<unsigned char>{0x44, 0x33, 0x22, 0x11}));
        EXPECT_EQ(store.bufferVariables.at("b").getByteOrder(), c.bufferOrder);
    }
}

TEST(FillBuffer, CrcAndHashRepeatOverEachAreaAndReportAreasOutsideTheBuffer)
{
    Parser::VariableStore store;
    store.crcVariables["crc"] = {0x44, 0x33, 0x22, 0x11};
    store.hashVariables["digest"] = {0xDE, 0xAD};
    MemoryBuffer buffer(0x10, 0x10);
    buffer.setByteOrder(Buffer::Unspecified);  // as NEW_BUFFER stores it without -setByteOrder
    store.bufferVariables.emplace("b", buffer);

    // The first area holds the four crc bytes plus the first two again. The second would end at
    // 0x22, past the buffer's end at 0x20, and is refused as a whole with one report. The third is
    // still carried out and takes a single byte, 0x44. Unlike lists of values, crc and hash bytes
    // are not clipped to the buffer.
    CmdFillBuffer crc = fill("b", WithCrc, {}, {{0x10, 6}, {0x1E, 4}, {0x18, 1}});
    crc.crcName = "crc";
    Outcome outcome = runCommand(crc, store);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output,
              "MemoryBuffer(fillMemory - Operation). NumberOfElements int ( 0x4) are too many.\n"
              "  Nothing was filled!\n");
    std::vector<std::uint8_t> bytes;
    store.bufferVariables.at("b").extractBytes(bytes, 0x10, 0x10);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0, 0, 0x44, 0, 0, 0, 0, 0, 0, 0}));

    // An area that begins one address before the buffer is refused even though 0x10 lies inside
    // it. The next one writes 0xDE, 0xAD, 0xDE to 0x1B to 0x1D and leaves the crc byte at 0x18 in
    // place.
    CmdFillBuffer hash = fill("b", WithHash, {}, {{0x0F, 2}, {0x1B, 3}});
    hash.hashName = "digest";
    outcome = runCommand(hash, store, false);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output,
              "MemoryBuffer(fillMemory-Operation). StartAddress int (15) was not in range of memoryBuffer.\n"
              "  Possible max range could be from int [ 0x10 to 0x20].\n"
              "  Nothing was filled!\n");
    bytes.clear();
    store.bufferVariables.at("b").extractBytes(bytes, 0x18, 8);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x44, 0, 0, 0xDE, 0xAD, 0xDE, 0, 0}));

    // Without areas the digest repeats over the whole buffer, so 0xDE lands on even offsets and
    // 0xAD on odd ones, replacing what the earlier fills wrote.
    CmdFillBuffer whole = fill("b", WithHash);
    whole.hashName = "digest";
    EXPECT_TRUE(runCommand(whole, store).success);
    bytes.clear();
    store.bufferVariables.at("b").extractBytes(bytes, 0x10, 0x10);
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], i % 2 ? 0xAD : 0xDE);
}

TEST(FillBuffer, EmptyDigestReportsAnEmptyPattern)
{
    Parser::VariableStore store;
    // The name exists, so the lookup succeeds and the empty digest reaches the fill. The outcome
    // is a report and success, not the error pair of an unknown name.
    store.hashVariables["none"] = {};
    store.bufferVariables.emplace("b", MemoryBuffer(0, 2));
    CmdFillBuffer command = fill("b", WithHash);
    command.hashName = "none";
    const Outcome outcome = runCommand(command, store);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output, emptyPatternReport);
}

TEST(FillBuffer, MissingNamesGiveTheirErrorPairBufferFirst)
{
    struct Case {
        bool haveBuffer;
        std::uint32_t kind;
        std::string report;
    };
    // In the first row the buffer and the crc are both missing, and the message names the buffer
    // alone, which fixes the order of the lookups.
    const Case cases[] = {
        {false, WithCrc, "Error: Buffer Variable b not found !\nOperation aborted.\n"},
        {false, WithValues, "Error: Buffer Variable b not found !\nOperation aborted.\n"},
        {true, WithCrc, "Error: Crc Variable c not found !\nOperation aborted.\n"},
        {true, WithHash, "Error: Hash Variable h not found !\nOperation aborted.\n"},
    };
    for (const Case& c : cases) {
        for (bool flag : {true, false}) {
            Parser::VariableStore store;
            store.crcVariables["h"] = {1};    // a name in the other map does not count
            store.hashVariables["c"] = {1};
            if (c.haveBuffer) store.bufferVariables.emplace("b", MemoryBuffer(0, 2));
            CmdFillBuffer command = fill("b", c.kind, {1});
            command.crcName = "c";
            command.hashName = "h";
            const Outcome outcome = runCommand(command, store, flag);
            EXPECT_FALSE(outcome.success);
            EXPECT_EQ(outcome.output, flag ? c.report : "");
            // A failed lookup must leave an existing buffer as it was.
            if (c.haveBuffer) expectElements(store.bufferVariables.at("b"), 0, zeros(2));
        }
    }
}

TEST(FillBuffer, NoFillKindChangesNothing)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("b", MemoryBuffer(0, 2));
    // A value is supplied for both kinds, so an unchanged buffer is due to the kind and not to a
    // lack of data.
    for (std::uint32_t kind : {0u, 6u}) {
        CmdFillBuffer command = fill("b", kind, {1});
        const Outcome outcome = runCommand(command, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, "");
        expectElements(store.bufferVariables.at("b"), 0, zeros(2));
    }
}

// -------------------------------------------------------------- PRINT_BUFFER

std::string entries(std::uint32_t first, std::uint32_t last)
{
    std::string text;
    // One entry takes a space, 0x and eight digits, 11 characters plus the terminator, so 16 bytes
    // are enough.
    char entry[16];
    // last must stay below 0xFFFFFFFF, since v would otherwise wrap to 0 and the loop would not
    // end. If first is greater than last, the text is empty.
    for (std::uint32_t v = first; v <= last; ++v) {
        std::snprintf(entry, sizeof entry, " 0x%08X", v);
        text += entry;
    }
    return text;
}

TEST(PrintBuffer, DumpsThirteenEntriesALineWithTheHeaderOnlyUnderTheFlag)
{
    struct Case {
        std::uint64_t start;
        std::uint8_t count;
        bool flag;
        std::string output;
    };
    // A line break and a new indent follow each thirteenth entry, whether or not more entries
    // come, and one newline closes the dump. So 14 entries give a full line and a line with one
    // entry, while 13 or 26 entries end in a line of five spaces. An empty buffer prints just that
    // line.
    const Case cases[] = {
        {0x8000, 14, true,
         "Buffer : b\n  StartAddress: 0x00008000\n  DataLength  : 0x0000000E\n"
         "    Content Area (0x00008000 , 0x0000000E)\n"
         "     " + entries(1, 13) + "\n"
         "     " + entries(14, 14) + "\n"},
        {0x8000, 14, false,
         "    Content Area (0x00008000 , 0x0000000E)\n"
         "     " + entries(1, 13) + "\n"
         "     " + entries(14, 14) + "\n"},
        {0x10, 13, false,
         "    Content Area (0x00000010 , 0x0000000D)\n"
         "     " + entries(1, 13) + "\n"
         "     \n"},
        {0, 0, true,
         "Buffer : b\n  StartAddress: 0x00000000\n  DataLength  : 0x00000000\n"
         "    Content Area (0x00000000 , 0x00000000)\n"
         "     \n"},
        {0x1ABCD0000ull, 1, true,  // only the low 32 bits are printed
         "Buffer : b\n  StartAddress: 0xABCD0000\n  DataLength  : 0x00000001\n"
         "    Content Area (0xABCD0000 , 0x00000001)\n"
         "     " + entries(1, 1) + "\n"},
        {0, 26, false,
         "    Content Area (0x00000000 , 0x0000001A)\n"
         "     " + entries(1, 13) + "\n     " + entries(14, 26) + "\n     \n"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        // The byte values count up from 1, so the dump shows the position of each entry. The count
        // has to stay below 255, because v would wrap before exceeding it.
        for (std::uint8_t v = 1; v <= c.count; ++v) bytes.push_back(v);
        Parser::VariableStore store;
        store.bufferVariables.emplace("b", valuesAt(c.start, bytes));
        CmdPrintBuffer command;
        command.bufferName = "b";
        const Outcome outcome = runCommand(command, store, c.flag);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.output, c.output);
    }
}

TEST(PrintBuffer, InvalidElementsPrintTheirFiller)
{
    Parser::VariableStore store;
    MemoryBuffer buffer(0, 2);
    // Both elements get the filler 0xFF, then the second one becomes valid with 0xAB. The output
    // has to show 0xFF for the first and the data, not the filler, for the second.
    buffer.fillMemory({DataElement(0, 0xFF, 0)}, 0, 2);
    buffer.fillMemory({DataElement(0xAB, 0, 1)}, 1, 1);
    store.bufferVariables.emplace("b", buffer);
    CmdPrintBuffer command;
    command.bufferName = "b";
    EXPECT_EQ(runCommand(command, store, false).output,
              "    Content Area (0x00000000 , 0x00000002)\n      0x000000FF 0x000000AB\n");
}

TEST(PrintBuffer, AreasAreExtractedUnclipped)
{
    Parser::VariableStore store;
    store.bufferVariables.emplace("b", valuesAt(0x100, {1, 2, 3, 4}));
    CmdPrintBuffer command;
    command.bufferName = "b";
    // The buffer ends at 0x104. The first area starts beyond it and the last would reach 0x105, so
    // both are refused and print an empty block at address 0 instead of the requested one. The
    // zero-length area inside the buffer keeps its address 0x102 but brings the empty pattern
    // report. None of this stops the remaining areas or makes the command fail, and each report
    // stands just before the block of its area.
    command.areas = {{0x105, 1}, {0x101, 2}, {0x102, 0}, {0x103, 2}};
    const Outcome outcome = runCommand(command, store, false);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.output,
              "MemoryBuffer(extractMemory-Operation). StartAddress (0x105) is not in range.\n"
              "  Possible max range could be from [0x100 to 0x104].\n"
              "  Nothing has been extracted!\n"
              "    Content Area (0x00000000 , 0x00000000)\n"
              "     \n"
              "    Content Area (0x00000101 , 0x00000002)\n"
              "      0x00000002 0x00000003\n" +
              emptyPatternReport +
              "    Content Area (0x00000102 , 0x00000000)\n"
              "     \n"
              "MemoryBuffer(extractMemory-Operation). Requested dataLength (0x2) are too large.\n"
              "  Nothing has been extracted!\n"
              "    Content Area (0x00000000 , 0x00000000)\n"
              "     \n");
}

TEST(PrintBuffer, MissingBufferGivesTheErrorPairOnlyUnderTheFlag)
{
    Parser::VariableStore store;
    CmdPrintBuffer command;
    command.bufferName = "image";
    Outcome outcome = runCommand(command, store);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.output, "Error: Buffer Variable image not found !\nOperation aborted.\n");
    // The flag changes the text, not the result: the command still fails, but silently.
    outcome = runCommand(command, store, false);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.output, "");
}

}  // namespace
