#include "io/export/MotorolaS_OutFile.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/export/ElementBytes.h"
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
constexpr std::size_t RecordFrameChars = MotorolaS_RecordFrameChars;

std::vector<std::size_t> stretchChars(const std::vector<MotorolaS_Stretch>& stretches)
{
    std::vector<std::size_t> chars;
    chars.reserve(stretches.size());
    for (const MotorolaS_Stretch& stretch : stretches) chars.push_back(stretch.chars);
    return chars;
}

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
    memoryBuffers.push_back(&buffer);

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

std::string MotorolaS_OutFile::headerRecord() const
{
    SRecord record;
    setAddressInformation(record, HeaderCategory, 0);
    record.dataBytes.assign(outputStyle.moduleName.begin(), outputStyle.moduleName.end());
    record.dataBytes.push_back(outputStyle.version);
    record.dataBytes.push_back(outputStyle.revision);
    record.dataBytes.insert(record.dataBytes.end(), outputStyle.description.begin(), outputStyle.description.end());
    return getStringRepresentationFor(record);
}

std::string MotorolaS_OutFile::terminationRecord() const
{
    SRecord record;
    setAddressInformation(record, TerminationCategory, executionStartAddress);
    return getStringRepresentationFor(record);
}

std::vector<MotorolaS_Stretch> MotorolaS_OutFile::planStretches() const
{
    std::vector<std::uint64_t> sizes;
    sizes.reserve(memoryBuffers.size());
    for (const Buffer::MemoryBuffer* buffer : memoryBuffers) sizes.push_back(buffer->getDataLength());
    return planMotorolaS_Stretches(sizes, outputStyle.maximumRecordSize, static_cast<std::size_t>(addressSize));
}

MotorolaS_OutFile::DataRecordForm MotorolaS_OutFile::dataRecordForm() const
{
    // Every accepted address fits `addressSize` bytes, so all data records
    // share one type; their address field is written in place.
    SRecord data;
    setAddressInformation(data, DataCategory, 0);
    return DataRecordForm{Io::motorolaS_TypeDigit(data.recordType), data.addressBytes.size()};
}

char* MotorolaS_OutFile::renderStretch(const MotorolaS_Stretch& stretch, const DataRecordForm& form, char* out,
                                       std::vector<std::uint8_t>& values) const
{
    const char dataDigit = form.typeDigit;
    const char countDigit = Io::motorolaS_TypeDigit(Io::S5_CountRecord);
    const std::size_t addressWidth = form.addressWidth;
    const std::size_t recordSize = outputStyle.maximumRecordSize;
    const Buffer::MemoryBuffer& buffer = *memoryBuffers[stretch.buffer];
    const std::uint64_t size = buffer.getDataLength();
    const std::uint64_t from = std::min(size, stretch.firstRecord * recordSize);
    const std::size_t valueCount = static_cast<std::size_t>(std::min<std::uint64_t>(size - from,
                                                                                     stretch.records * recordSize));
    const std::uint8_t* bytes = elementValues(buffer, from, valueCount, values);
    std::uint8_t address[8];
    for (std::size_t n = 0; n < stretch.records; ++n) {
        if (isCountRecordDue(stretch.fileRecord + n)) {
            const std::uint8_t counted[2] = {static_cast<std::uint8_t>(MotorolaS_CountRecordInterval >> 8),
                                             static_cast<std::uint8_t>(MotorolaS_CountRecordInterval)};
            out = writeRecord(out, countDigit, counted, 2, nullptr, 0);
        }
        const std::size_t k = n * recordSize;  // within the stretch's values
        const std::uint64_t recordAddress = buffer.getStartAddress() + from + k;
        for (std::size_t i = 0; i < addressWidth; ++i) {
            address[i] = static_cast<std::uint8_t>(recordAddress >> (8 * (addressWidth - 1 - i)));
        }
        const std::size_t count = valueCount - k < recordSize ? valueCount - k : recordSize;
        out = writeRecord(out, dataDigit, address, addressWidth, bytes + k, count);
    }
    return out;
}

std::deque<std::string> MotorolaS_OutFile::renderFile() const
{
    const std::vector<MotorolaS_Stretch> stretches = planStretches();
    const std::vector<std::size_t> chars = stretchChars(stretches);
    const DataRecordForm form = dataRecordForm();
    std::deque<std::string> lines = renderTextBlocks(
        chars,
        [&](std::size_t index, char* out, std::vector<std::uint8_t>& values) {
            return renderStretch(stretches[index], form, out, values);
        },
        getPieceSize());
    lines.push_front(headerRecord());
    lines.push_back(terminationRecord());
    return lines;
}

void MotorolaS_OutFile::writeFile()
{
    const std::vector<MotorolaS_Stretch> stretches = planStretches();
    const std::vector<std::size_t> chars = stretchChars(stretches);
    const DataRecordForm form = dataRecordForm();
    Io::TextOutStream out(fileName);
    out.write(headerRecord());
    writeTextBlocks(
        out, chars,
        [&](std::size_t index, char* out, std::vector<std::uint8_t>& values) {
            return renderStretch(stretches[index], form, out, values);
        },
        getPieceSize());
    out.write(terminationRecord());
    out.commit();
}

}  // namespace Export
}  // namespace Io
