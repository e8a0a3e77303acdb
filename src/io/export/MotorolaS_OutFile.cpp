#include "io/export/MotorolaS_OutFile.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/export/RecordSizeClamp.h"
#include "io/export/TextBlocks.h"

namespace Io {
namespace Export {

namespace {

constexpr std::uint32_t MinRecordSize = 21;
constexpr std::uint32_t MaxRecordSize = 32;
constexpr std::size_t ModuleNameWidth = 10;
constexpr std::size_t DescriptionWidth = 18;
constexpr std::uint64_t AddressLimit = 0x100000000ull;
// A count record is due once this many data records follow the last one.
constexpr std::uint64_t CountRecordInterval = 65535;
// "S", type digit, count, checksum and line end around the address and data digits.
constexpr std::size_t RecordFrameChars = 2 + 2 + 2 + 1;

void printClampMessage(std::uint32_t given, const char* bound, std::uint32_t limit)
{
    std::ostringstream message;
    message << "MotorolaS_OutFile(Constructor-Operation). outputStyle.maximumRecordSize was :" << given << '\n'
            << "The allowed " << bound << " have to be (int)" << limit << ", so the value was reset to (int) "
            << limit << '\n';
    std::cout << message.str() << std::flush;
}

// The smallest number of bytes that holds the value; 0 needs none.
std::uint64_t bytesNeededFor(std::uint64_t value)
{
    std::uint64_t bytes = 0;
    while (value != 0) {
        ++bytes;
        value >>= 8;
    }
    return bytes;
}

}  // namespace

MotorolaS_OutFile::MotorolaS_OutFile(const char* fileName, const MotorolaS_OutputStyle& style)
    : Io::TextOutFile(fileName), outputStyle(style)
{
    const std::uint32_t given = outputStyle.maximumRecordSize;
    const RecordSizeClamp clamp = clampRecordSize(outputStyle.maximumRecordSize, MinRecordSize, MaxRecordSize);
    if (clamp.clamped && outputStyle.showMessages) printClampMessage(given, clamp.bound, clamp.limit);
    // The header's fields have minimum widths: the module name right-aligned,
    // the description filled up with blanks behind it.
    if (outputStyle.moduleName.size() < ModuleNameWidth) {
        outputStyle.moduleName.insert(0, ModuleNameWidth - outputStyle.moduleName.size(), ' ');
    }
    if (outputStyle.description.size() < DescriptionWidth) {
        outputStyle.description.append(DescriptionWidth - outputStyle.description.size(), ' ');
    }
}

void MotorolaS_OutFile::insertMemoryBuffer(const Buffer::MemoryBuffer& buffer)
{
    const std::uint64_t start = buffer.getStartAddress();
    const std::uint64_t length = buffer.getDataLength();
    // An empty buffer at 0x100000000 passes the length test but its record
    // could not carry the address; it would widen every record past four
    // address bytes and lose them all, so it is refused as well.
    if (start >= AddressLimit || length > AddressLimit - start) {
        std::ostringstream message;
        message << "MotorolaS_OutFile(insertMemoryBuffer-Operation). The inserted MemoryBuffer has a to big "
                   "Offset for Motorola Format.\n"
                << "The MemoryBuffer will not be inserted.\n"
                << "The allowed maximum Offset have to be (int)" << (AddressLimit - 1) << '\n';
        std::cout << message.str() << std::flush;
        return;
    }
    ByteRun run;
    run.address = start;
    appendElementValues(run.bytes, buffer, 0, length);
    memoryBuffers.push_back(std::move(run));

    const std::uint64_t lastAddress = length == 0 ? start : start + length - 1;
    const std::uint64_t needed = bytesNeededFor(lastAddress);
    if (needed > addressSize) addressSize = needed;
}

void MotorolaS_OutFile::setExecutionStartAddress(std::uint64_t address)
{
    executionStartAddress = address;
    hasExecutionStartAddress = true;
}

void MotorolaS_OutFile::setAddressInformation(SRecord& record, RecordCategory category, std::uint64_t address) const
{
    record.addressBytes.clear();
    std::uint64_t rest = address;
    while (rest != 0 || record.addressBytes.size() < addressSize) {
        record.addressBytes.insert(record.addressBytes.begin(), static_cast<std::uint8_t>(rest));
        rest >>= 8;
    }
    const std::size_t width = record.addressBytes.size();
    record.recordType = Io::S_UnknownRecord;
    switch (category) {
    case DataCategory:
        if (width == 2) record.recordType = Io::S1_DataRecord;
        if (width == 3) record.recordType = Io::S2_DataRecord;
        if (width == 4) record.recordType = Io::S3_DataRecord;
        break;
    case TerminationCategory:
        if (width == 2) record.recordType = Io::S9_TerminationRecord;
        if (width == 3) record.recordType = Io::S8_TerminationRecord;
        if (width == 4) record.recordType = Io::S7_TerminationRecord;
        break;
    case HeaderCategory:
        record.recordType = Io::S0_HeaderRecord;
        record.addressBytes.erase(record.addressBytes.begin(), record.addressBytes.end() - 2);
        break;
    case CountCategory:
        record.recordType = Io::S5_CountRecord;
        break;
    }
}

char* MotorolaS_OutFile::writeRecord(char* out, char typeDigit, const std::uint8_t* address,
                                     std::size_t addressCount, const std::uint8_t* data, std::size_t dataCount)
{
    // The checksum over count, address and data, each taken where it lies
    // and carried on into the next: NOT(NOT 0xFF + count + address sum +
    // data sum). An SRecord's address field may have any length.
    using Util::Crc::GenericCrc::calculateCrc8_OnesComplement;
    const std::uint8_t count = static_cast<std::uint8_t>(addressCount + dataCount + 1);
    const std::uint8_t checksum = calculateCrc8_OnesComplement(
        data, dataCount,
        calculateCrc8_OnesComplement(address, addressCount, calculateCrc8_OnesComplement(&count, 1, 0xFF)));

    *out++ = 'S';
    *out++ = typeDigit;
    out = writeHexPairs(out, &count, 1);
    out = writeHexPairs(out, address, addressCount);
    out = writeHexBytes(out, data, dataCount);
    out = writeHexPairs(out, &checksum, 1);
    *out++ = '\n';
    return out;
}

void MotorolaS_OutFile::appendRecord(std::string& text, char typeDigit, const std::uint8_t* address,
                                     std::size_t addressCount, const std::uint8_t* data, std::size_t dataCount) const
{
    const std::size_t at = text.size();
    text.resize(at + RecordFrameChars + 2 * (addressCount + dataCount));
    writeRecord(&text[at], typeDigit, address, addressCount, data, dataCount);
}

void MotorolaS_OutFile::appendRecord(std::string& text, const SRecord& record) const
{
    const char typeDigit = Io::motorolaS_TypeDigit(record.recordType);
    if (typeDigit == '\0') return;  // a record that cannot be typed is no line at all
    appendRecord(text, typeDigit, record.addressBytes.data(), record.addressBytes.size(),
                 record.dataBytes.data(), record.dataBytes.size());
}

std::string MotorolaS_OutFile::getStringRepresentationFor(const SRecord& record) const
{
    std::string text;
    appendRecord(text, record);
    return text;
}

std::deque<std::string> MotorolaS_OutFile::renderFile() const
{
    std::string header;
    SRecord headerRecord;
    setAddressInformation(headerRecord, HeaderCategory, 0);
    headerRecord.dataBytes.assign(outputStyle.moduleName.begin(), outputStyle.moduleName.end());
    headerRecord.dataBytes.push_back(outputStyle.version);
    headerRecord.dataBytes.push_back(outputStyle.revision);
    headerRecord.dataBytes.insert(headerRecord.dataBytes.end(), outputStyle.description.begin(),
                                  outputStyle.description.end());
    appendRecord(header, headerRecord);

    // Every accepted address fits `addressSize` bytes, so all data records
    // share one type; their address field is written in place.
    SRecord data;
    setAddressInformation(data, DataCategory, 0);
    const char dataDigit = Io::motorolaS_TypeDigit(data.recordType);
    const char countDigit = Io::motorolaS_TypeDigit(Io::S5_CountRecord);
    const std::size_t addressWidth = data.addressBytes.size();
    const std::size_t recordSize = outputStyle.maximumRecordSize;
    const std::size_t countRecordChars = RecordFrameChars + 2 * 2;

    // The data records are numbered through the whole file. A count record
    // goes before every record whose number is a positive multiple of the
    // interval: before the next data record line of any kind once the
    // interval is full, so its count always fits the 2-byte field a reader
    // expects, also when an empty buffer's record follows the full interval.
    // The records are cut into stretches that each render on their own.
    struct Stretch {
        std::size_t run;
        std::size_t firstRecord;  // within the run
        std::size_t records;
        std::uint64_t fileRecord;  // number of the first record in the file
    };
    constexpr std::size_t StretchRecords = 4096;
    std::vector<Stretch> stretches;
    std::vector<std::size_t> stretchChars;
    std::uint64_t fileRecords = 0;
    for (std::size_t r = 0; r < memoryBuffers.size(); ++r) {
        const std::size_t size = memoryBuffers[r].bytes.size();
        // An empty buffer still gives one record, without data, at its start.
        const std::size_t records = size == 0 ? 1 : (size + recordSize - 1) / recordSize;
        for (std::size_t first = 0; first < records; first += StretchRecords) {
            const Stretch stretch{r, first, std::min(StretchRecords, records - first), fileRecords + first};
            const std::uint64_t last = stretch.fileRecord + stretch.records;  // one past
            const std::uint64_t firstCounted = stretch.fileRecord == 0 ? 1 : stretch.fileRecord;
            // Multiples of the interval in [firstCounted, last).
            const std::uint64_t counts = (last - 1) / CountRecordInterval - (firstCounted - 1) / CountRecordInterval;
            const std::size_t dataBytes = std::min(size - std::min(size, first * recordSize),
                                                   stretch.records * recordSize);
            stretches.push_back(stretch);
            stretchChars.push_back(stretch.records * (RecordFrameChars + 2 * addressWidth) + 2 * dataBytes +
                                   static_cast<std::size_t>(counts) * countRecordChars);
        }
        fileRecords += records;
    }

    std::deque<std::string> lines = renderTextBlocks(stretchChars, [&](std::size_t index, char* out) {
        const Stretch& stretch = stretches[index];
        const ByteRun& run = memoryBuffers[stretch.run];
        const std::uint8_t* bytes = run.bytes.data();
        const std::size_t size = run.bytes.size();
        std::uint8_t address[8];
        for (std::size_t n = 0; n < stretch.records; ++n) {
            const std::uint64_t fileRecord = stretch.fileRecord + n;
            if (fileRecord != 0 && fileRecord % CountRecordInterval == 0) {
                const std::uint8_t counted[2] = {static_cast<std::uint8_t>(CountRecordInterval >> 8),
                                                 static_cast<std::uint8_t>(CountRecordInterval)};
                out = writeRecord(out, countDigit, counted, 2, nullptr, 0);
            }
            const std::size_t k = (stretch.firstRecord + n) * recordSize;
            const std::uint64_t recordAddress = run.address + k;
            for (std::size_t i = 0; i < addressWidth; ++i) {
                address[i] = static_cast<std::uint8_t>(recordAddress >> (8 * (addressWidth - 1 - i)));
            }
            const std::size_t count = size - k < recordSize ? size - k : recordSize;
            out = writeRecord(out, dataDigit, address, addressWidth, bytes + k, count);
        }
        return out;
    });

    SRecord termination;
    setAddressInformation(termination, TerminationCategory, executionStartAddress);
    std::string last;
    appendRecord(last, termination);
    lines.push_front(std::move(header));
    lines.push_back(std::move(last));
    return lines;
}

void MotorolaS_OutFile::writeFile()
{
    writeLines(renderFile());
}

}  // namespace Export
}  // namespace Io
