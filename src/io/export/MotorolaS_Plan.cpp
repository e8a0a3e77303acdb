/*
 * Splits the data records of all buffers into stretches and gives each its exact text length. The
 * record number runs on from buffer to buffer, so each stretch knows which count records fall
 * inside it without looking at its neighbours. Only sizes go in; no buffer contents are read.
 */
#include "io/export/MotorolaS_Plan.h"

#include <algorithm>

namespace Io {
namespace Export {

namespace {
constexpr std::uint64_t StretchRecords = 4096;
constexpr std::size_t CountRecordChars = MotorolaS_RecordFrameChars + 2 * 2;
}  // namespace

std::vector<MotorolaS_Stretch> planMotorolaS_Stretches(const std::vector<std::uint64_t>& bufferSizes,
                                                       std::size_t recordSize, std::size_t addressWidth)
{
    std::vector<MotorolaS_Stretch> stretches;
    std::uint64_t fileRecords = 0;
    for (std::size_t b = 0; b < bufferSizes.size(); ++b) {
        const std::uint64_t size = bufferSizes[b];
        const std::uint64_t records = size == 0 ? 1 : (size + recordSize - 1) / recordSize;
        for (std::uint64_t first = 0; first < records; first += StretchRecords) {
            MotorolaS_Stretch stretch{b, first, static_cast<std::size_t>(std::min(StretchRecords, records - first)),
                                      fileRecords + first, 0};
            const std::uint64_t last = stretch.fileRecord + stretch.records;  // one past
            // Record 0 is a multiple of the interval but gets no count record; starting at 1 also
            // keeps firstCounted - 1 from wrapping.
            const std::uint64_t firstCounted = stretch.fileRecord == 0 ? 1 : stretch.fileRecord;
            // Multiples of the interval in [firstCounted, last).
            const std::uint64_t counts = (last - 1) / MotorolaS_CountRecordInterval -
                                         (firstCounted - 1) / MotorolaS_CountRecordInterval;
            // The last stretch takes what is left: 131080 bytes at 32 per record make 4097
            // records, the second stretch holding 8 bytes.
            const std::uint64_t dataBytes = std::min(size - std::min(size, first * recordSize),
                                                     std::uint64_t{stretch.records} * recordSize);
            // The count must match isCountRecordDue: records 61440 to 65535 give 1 - 0 = 1 count
            // record.
            stretch.chars = stretch.records * (MotorolaS_RecordFrameChars + 2 * addressWidth) +
                            static_cast<std::size_t>(2 * dataBytes + counts * CountRecordChars);
            stretches.push_back(stretch);
        }
        fileRecords += records;
    }
    return stretches;
}

}  // namespace Export
}  // namespace Io
