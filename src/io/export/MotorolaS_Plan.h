#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Io {
namespace Export {

// Where the records of an S-record file go, decided before any is rendered.

// "S", type digit, count, checksum and line end around the address and data digits.
constexpr std::size_t MotorolaS_RecordFrameChars = 2 + 2 + 2 + 1;
// A count record is due once this many data records follow the last one.
constexpr std::uint64_t MotorolaS_CountRecordInterval = 65535;

// The data records are numbered through the whole file. A count record goes
// before every record whose number is a positive multiple of the interval:
// before the next data record line of any kind once the interval is full, so
// its count always fits the 2-byte field a reader expects, also when an
// empty buffer's record follows the full interval.
inline bool isCountRecordDue(std::uint64_t fileRecord)
{
    return fileRecord != 0 && fileRecord % MotorolaS_CountRecordInterval == 0;
}

// Consecutive data records of one buffer that render on their own, with the
// count records due among them.
struct MotorolaS_Stretch {
    std::size_t buffer;         // which of the buffers, in insertion order
    std::uint64_t firstRecord;  // within the buffer
    std::size_t records;
    std::uint64_t fileRecord;  // number of its first record in the file
    std::size_t chars;         // of its text, count records included
};

// The stretches of all data records of buffers of the given sizes, in file
// order: a buffer's records hold `recordSize` bytes each, its last one what
// is left, and an empty buffer still gives one record, without data, at its
// start; every data record has an address field of `addressWidth` bytes.
std::vector<MotorolaS_Stretch> planMotorolaS_Stretches(const std::vector<std::uint64_t>& bufferSizes,
                                                       std::size_t recordSize, std::size_t addressWidth);

}  // namespace Export
}  // namespace Io
