#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "buffer/MemoryArea.h"
#include "buffer/MemoryBuffer.h"

namespace Io {
namespace Import {

// The address/byte pairs of the Intel HEX and Motorola S-record readers,
// kept as runs: one entry per data record (its first address and its bytes,
// in file order) instead of one pair per byte. Every answer is the one the
// pair list would give; only the memory differs (1 byte a data byte).
// Also holds the range rules and messages the two readers share.
class DataRunStore {
public:
    explicit DataRunStore(const char* className) : className(className) {}

    // Appends the bytes of one record at startAddress, start + 1, ... in
    // unsigned 64-bit arithmetic, updating the lowest and highest address.
    // A record that goes on where the one before it ended extends that run:
    // runs are applied in file order, so this changes no answer, and a dense
    // file costs a handful of runs instead of one per record.
    void append(std::uint64_t startAddress, const unsigned char* bytes, std::size_t count);
    void reserve(std::size_t byteCount);
    // The reader has appended everything: the room reserved beyond the data
    // goes back to the system (appending gives it pages a step ahead).
    void releaseUnusedRoom();
    // Keeps only the bytes at first..last (both included) from now on: the
    // lowest and highest address still count every byte appended. For a
    // reader whose caller will ask for nothing outside that range.
    void keepOnly(std::uint64_t first, std::uint64_t last);
    // Forgets all data; min and max go back to 0.
    void clear();
    bool empty() const { return !anyData; }

    // maxAddress - minAddress + 1 with data, else 0.
    std::uint64_t spanLength() const { return anyData ? maxAddress - minAddress + 1 : 0; }

    Buffer::MemoryBuffer getMemory(std::uint64_t startAddress, std::uint64_t length,
                                   std::uint64_t dataLength) const;
    void fillMemoryBuffer(Buffer::MemoryBuffer& target, std::uint64_t dataLength) const;
    std::deque<Buffer::MemoryArea> getMemoryAreas() const;

    // Writes every stored byte inside [startAddress, startAddress + length)
    // into target as a valid element, later records over earlier ones; the
    // window must lie inside target. Costs the window's length plus the log
    // of the number of runs, so many windows do not walk every run each
    // (only the first window of a file out of address order walks them all).
    void applyRuns(Buffer::MemoryBuffer& target, std::uint64_t startAddress, std::uint64_t length) const;

    // A fresh image of [startAddress, startAddress + length) with applyRuns
    // over all of it, for a length the memory image accepts. Runs in address
    // order are handed over front to back and their pages given back as
    // they go, so the image does not sit beside a full copy of the data;
    // the store is empty afterwards.
    Buffer::MemoryBuffer takeWindow(std::uint64_t startAddress, std::uint64_t length);

    std::uint64_t minAddress = 0;
    std::uint64_t maxAddress = 0;

private:
    struct Run {
        std::uint64_t startAddress;
        std::size_t offset;
        std::size_t length;
    };

    // The runs by address: disjoint, ascending, each address held by the
    // run that wrote it last. While every run starts at or after the end of
    // the one before it (the usual file) that is `runs` itself; otherwise it
    // is built into `flattened` when a second window is asked for: a file
    // read whole is served by one walk and needs no index.
    const std::vector<Run>& runsByAddress() const;
    // Writes the part of run inside [startAddress, end) into target.
    void applyRun(Buffer::MemoryBuffer& target, const Run& run, std::uint64_t startAddress, std::uint64_t end,
                  std::vector<Buffer::DataElement>& pattern) const;
    void printRefusal(const char* operation, const char* tail, std::uint64_t startAddress,
                      std::uint64_t length, std::uint64_t dataLength) const;

    const char* className;
    bool anyData = false;
    bool filtering = false;
    std::uint64_t keepFirst = 0;
    std::uint64_t keepLast = UINT64_MAX;
    std::vector<Run> runs;
    std::vector<unsigned char> bytes;
    // The reserved room of `bytes` has pages up to here (for this capacity).
    std::size_t populatedBytes = 0;
    std::size_t populatedCapacity = 0;
    bool runsInAddressOrder = true;
    mutable std::vector<Run> flattened;
    mutable bool flattenedBuilt = false;
    mutable bool servedAWindow = false;
};

}  // namespace Import
}  // namespace Io
