#include "io/export/MotorolaS_OutFile.h"

#include <iostream>
#include <sstream>

#include "crc/GenericCrc.h"
#include "io/export/HexDigits.h"
#include "io/export/RecordSizeClamp.h"
#include "io/export/TextChunks.h"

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

void MotorolaS_OutFile::appendRecord(std::string& text, char typeDigit, const std::uint8_t* address,
                                     std::size_t addressCount, const std::uint8_t* data, std::size_t dataCount) const
{
    // Count, address and data in one piece, so the checksum kernel sees them as written.
    std::uint8_t bytes[1 + 8 + 256];
    std::vector<std::uint8_t> longRecord;
    std::uint8_t* record = bytes;
    const std::size_t size = 1 + addressCount + dataCount;
    if (size > sizeof(bytes)) {
        longRecord.resize(size);
        record = longRecord.data();
    }
    record[0] = static_cast<std::uint8_t>(addressCount + dataCount + 1);
    for (std::size_t i = 0; i < addressCount; ++i) record[1 + i] = address[i];
    for (std::size_t i = 0; i < dataCount; ++i) record[1 + addressCount + i] = data[i];
    const std::uint8_t checksum = Util::Crc::GenericCrc::calculateCrc8_OnesComplement(record, size, 0xFF);

    const std::size_t at = text.size();
    text.resize(at + RecordFrameChars + 2 * (size - 1));
    char* out = &text[at];
    *out++ = 'S';
    *out++ = typeDigit;
    out = writeHexBytes(out, record, size);
    out = writeHexBytes(out, &checksum, 1);
    *out = '\n';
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
    const std::size_t recordSize = outputStyle.maximumRecordSize;
    const std::size_t dataRecordChars = RecordFrameChars + 2 * static_cast<std::size_t>(addressSize);
    std::size_t expectedSize =
        2 * (RecordFrameChars + 8 + outputStyle.moduleName.size() + outputStyle.description.size());
    std::size_t records = 0;
    for (const ByteRun& run : memoryBuffers) {
        const std::size_t runRecords = run.bytes.empty() ? 1 : (run.bytes.size() + recordSize - 1) / recordSize;
        records += runRecords;
        expectedSize += runRecords * dataRecordChars + 2 * run.bytes.size();
    }
    expectedSize += (records / CountRecordInterval) * (RecordFrameChars + 4);
    TextChunks lines(expectedSize);

    SRecord header;
    setAddressInformation(header, HeaderCategory, 0);
    header.dataBytes.assign(outputStyle.moduleName.begin(), outputStyle.moduleName.end());
    header.dataBytes.push_back(outputStyle.version);
    header.dataBytes.push_back(outputStyle.revision);
    header.dataBytes.insert(header.dataBytes.end(), outputStyle.description.begin(), outputStyle.description.end());
    appendRecord(lines.text(), header);

    const char countDigit = Io::motorolaS_TypeDigit(Io::S5_CountRecord);
    std::uint64_t recordsSinceCount = 0;
    // Every accepted address fits `addressSize` bytes, so all data records
    // share one type; their address field is written in place.
    SRecord data;
    setAddressInformation(data, DataCategory, 0);
    const char dataDigit = Io::motorolaS_TypeDigit(data.recordType);
    const std::size_t addressWidth = data.addressBytes.size();
    std::uint8_t address[8];
    for (const ByteRun& run : memoryBuffers) {
        const std::uint8_t* bytes = run.bytes.data();
        const std::size_t size = run.bytes.size();
        std::size_t k = 0;
        // An empty buffer still gives one record, without data, at its start.
        do {
            // The count record goes before the next data record line of any
            // kind once the interval is full, so the count always fits the
            // 2-byte field a reader expects, also when an empty buffer's
            // record follows the full interval.
            if (recordsSinceCount >= CountRecordInterval) {
                const std::uint8_t counted[2] = {static_cast<std::uint8_t>(recordsSinceCount >> 8),
                                                 static_cast<std::uint8_t>(recordsSinceCount)};
                appendRecord(lines.text(), countDigit, counted, 2, nullptr, 0);
                recordsSinceCount = 0;
            }
            const std::uint64_t recordAddress = run.address + k;
            for (std::size_t i = 0; i < addressWidth; ++i) {
                address[i] = static_cast<std::uint8_t>(recordAddress >> (8 * (addressWidth - 1 - i)));
            }
            const std::size_t count = size - k < recordSize ? size - k : recordSize;
            appendRecord(lines.text(), dataDigit, address, addressWidth, bytes + k, count);
            ++recordsSinceCount;
            lines.endLine();
            k += count;
        } while (k < size);
    }

    SRecord termination;
    setAddressInformation(termination, TerminationCategory, executionStartAddress);
    appendRecord(lines.text(), termination);
    return lines.take();
}

void MotorolaS_OutFile::writeFile()
{
    writeLines(renderFile());
}

}  // namespace Export
}  // namespace Io
