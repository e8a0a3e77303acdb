#include "io/export/IntelHexOutFile.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/export/ElementBytes.h"
#include "io/export/RecordSizeClamp.h"
#include "io/export/TextBlocks.h"

namespace Io {
namespace Export {

namespace {

constexpr std::uint64_t MaxSegmentAddress = 0xFFFFF;
constexpr std::uint64_t MaxLinearAddress = 0xFFFFFFFF;
constexpr std::uint32_t MinRecordLength = 1;
constexpr std::uint32_t MaxRecordLength = 255;  // the byte count field holds no more
constexpr std::size_t RecordFrameChars = IntelHexRecordFrameChars;

void printClampMessage(std::uint32_t given, const char* bound, std::uint32_t limit)
{
    std::ostringstream message;
    message << "IntelHexOutFile(Constructor-Operation). outputStyle.dataRecordLength was :" << given
            << '\n'
            << "The allowed " << bound << " have to be " << limit
            << ", so the value was reset to " << limit << '\n';
    std::cout << message.str() << std::flush;
}

}  // namespace

IntelHexOutFile::IntelHexOutFile(const char* fileName, const IntelHexOutputStyle& style)
    : Io::TextOutFile(fileName), outputStyle(style)
{
    recordTypes[Io::DataRecord] = 0x00;
    recordTypes[Io::EndOfFileRecord] = 0x01;
    recordTypes[Io::ExtendedSegmentAddressRecord] = 0x02;
    recordTypes[Io::StartSegmentAddressRecord] = 0x03;
    recordTypes[Io::ExtendedLinearAddressRecord] = 0x04;
    recordTypes[Io::StartLinearAddressRecord] = 0x05;

    const std::uint32_t given = outputStyle.dataRecordLength;
    const RecordSizeClamp clamp = clampRecordSize(outputStyle.dataRecordLength, MinRecordLength, MaxRecordLength);
    if (clamp.clamped && outputStyle.showMessages) printClampMessage(given, clamp.bound, clamp.limit);
}

void IntelHexOutFile::insertMemoryBuffer(const Buffer::MemoryBuffer& buffer)
{
    const std::vector<IntelHexWindow> windows = cutIntelHexWindows(buffer, isSegmentAddressing());
    memoryBuffers.insert(memoryBuffers.end(), windows.begin(), windows.end());
}

void IntelHexOutFile::setExecutionStartAddress(std::uint64_t address)
{
    executionStartAddress = address;
    hasExecutionStartAddress = true;
}

IntelHexOutFile::OffsetInformation IntelHexOutFile::setOffsetInformation(std::uint64_t address) const
{
    OffsetInformation info;
    info.address = address;
    if (isSegmentAddressing() && address <= MaxSegmentAddress) {
        info.recordType = Io::ExtendedSegmentAddressRecord;
        info.extendedAddress = address >> 4;
        info.offset = address & 0xF;
        info.isAddressable = true;
    } else if (!isSegmentAddressing() && address <= MaxLinearAddress) {
        info.recordType = Io::ExtendedLinearAddressRecord;
        info.extendedAddress = address >> 16;
        info.offset = address & 0xFFFF;
        info.isAddressable = true;
    } else {
        info.recordType = isSegmentAddressing() ? Io::ExtendedSegmentAddressRecord
                                                : Io::ExtendedLinearAddressRecord;
        std::ostringstream message;
        message << "IntelHexOutFile(setOffsetInformation-Operation). StartAddress int (" << address
                << ") is not addressable with\n"
                << (isSegmentAddressing() ? "SegmentAddressing" : "LinearAddressing")
                << ". Nothing was written in file (" << fileName << ")!\n";
        std::cout << message.str() << std::flush;
    }
    return info;
}

std::uint8_t IntelHexOutFile::recordTypeCode(Io::IntelHexRecordType recordType) const
{
    const auto code = recordTypes.find(recordType);
    if (code == recordTypes.end()) {
        std::ostringstream message;
        message << "IntelHexOutFile(getStringRepresentationFor-Operation). Wrong addressing type int ("
                << static_cast<int>(recordType) << ")\n";
        std::cout << message.str() << std::flush;
        throw std::invalid_argument("unknown Intel HEX record type");
    }
    return code->second;
}

char* IntelHexOutFile::writeRecord(char* out, std::uint64_t offset, std::uint8_t typeCode,
                                   const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t header[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(offset >> 8),
                                    static_cast<std::uint8_t>(offset), typeCode};
    // The checksum of the record's bytes, taken over the header and then on
    // over the data where it lies: (0 - header sum) - data sum. Copying both
    // into one array first would make every record wait for its own stores.
    const std::uint8_t checksum = Util::Crc::GenericCrc::calculateCrc8_TwosComplement(
        data, size, Util::Crc::GenericCrc::calculateCrc8_TwosComplement(header, sizeof header, 0));

    *out++ = ':';
    out = writeHexPairs(out, header, sizeof header);
    out = writeHexBytes(out, data, size);
    out = writeHexPairs(out, &checksum, 1);
    *out++ = '\n';
    return out;
}

void IntelHexOutFile::appendRecord(std::string& text, std::uint64_t offset, Io::IntelHexRecordType recordType,
                                   const std::uint8_t* data, std::size_t size) const
{
    const std::uint8_t code = recordTypeCode(recordType);
    const std::size_t at = text.size();
    text.resize(at + RecordFrameChars + 2 * size);
    writeRecord(&text[at], offset, code, data, size);
}

std::string IntelHexOutFile::getStringRepresentationFor(std::uint64_t offset, Io::IntelHexRecordType recordType,
                                                        const std::vector<std::uint8_t>& data) const
{
    // The byte count field cannot describe a longer record.
    if (data.size() > MaxRecordLength) throw std::length_error("Intel HEX record longer than 255 bytes");
    std::string text;
    appendRecord(text, offset, recordType, data.data(), data.size());
    return text;
}

bool IntelHexOutFile::judgeWindows(std::vector<OffsetInformation>& windows) const
{
    windows.clear();
    windows.reserve(memoryBuffers.size());
    for (const IntelHexWindow& window : memoryBuffers) {
        windows.push_back(setOffsetInformation(window.address));
        if (!windows.back().isAddressable) return false;
    }
    return true;
}

std::vector<std::size_t> IntelHexOutFile::windowChars() const
{
    std::vector<std::size_t> chars;
    chars.reserve(memoryBuffers.size());
    for (const IntelHexWindow& window : memoryBuffers) {
        chars.push_back(intelHexWindowChars(window.length, outputStyle.dataRecordLength));
    }
    return chars;
}

char* IntelHexOutFile::renderWindow(std::size_t index, const OffsetInformation& info, char* out,
                                    std::vector<std::uint8_t>& values) const
{
    const IntelHexWindow& window = memoryBuffers[index];
    const std::size_t recordLength = outputStyle.dataRecordLength;
    const std::uint8_t dataCode = recordTypeCode(Io::DataRecord);
    const std::uint8_t extendedCode = recordTypeCode(info.recordType);
    const std::uint8_t extended[2] = {static_cast<std::uint8_t>(info.extendedAddress >> 8),
                                      static_cast<std::uint8_t>(info.extendedAddress)};
    out = writeRecord(out, 0, extendedCode, extended, 2);
    const std::size_t size = window.length;
    const std::uint8_t* bytes = elementValues(*window.buffer, window.first, size, values);
    for (std::size_t k = 0; k < size; k += recordLength) {
        const std::size_t count = size - k < recordLength ? size - k : recordLength;
        out = writeRecord(out, info.offset + k, dataCode, bytes + k, count);
    }
    return out;
}

std::string IntelHexOutFile::closingRecords() const
{
    std::string last;
    if (hasExecutionStartAddress) {
        const std::uint64_t e = executionStartAddress;
        if (isSegmentAddressing()) {
            // CS = e >> 4 and IP = e & 0xF; bits above 20 cannot be expressed.
            const std::uint8_t start[4] = {static_cast<std::uint8_t>(e >> 12), static_cast<std::uint8_t>(e >> 4),
                                           0x00, static_cast<std::uint8_t>(e & 0x0F)};
            appendRecord(last, 0, Io::StartSegmentAddressRecord, start, 4);
        } else {
            const std::uint8_t start[4] = {static_cast<std::uint8_t>(e >> 24), static_cast<std::uint8_t>(e >> 16),
                                           static_cast<std::uint8_t>(e >> 8), static_cast<std::uint8_t>(e)};
            appendRecord(last, 0, Io::StartLinearAddressRecord, start, 4);
        }
    }
    appendRecord(last, 0, Io::EndOfFileRecord, nullptr, 0);
    return last;
}

bool IntelHexOutFile::renderFile(std::deque<std::string>& text) const
{
    std::vector<OffsetInformation> windows;
    if (!judgeWindows(windows)) return false;
    std::deque<std::string> lines = renderTextBlocks(
        windowChars(),
        [&](std::size_t index, char* out, std::vector<std::uint8_t>& values) {
            return renderWindow(index, windows[index], out, values);
        },
        getPieceSize());
    lines.push_back(closingRecords());
    text = std::move(lines);
    return true;
}

void IntelHexOutFile::writeFile()
{
    std::vector<OffsetInformation> windows;
    // A window out of reach has been reported; the file stays as it was.
    if (!judgeWindows(windows)) return;
    Io::TextOutStream out(fileName);
    writeTextBlocks(
        out, windowChars(),
        [&](std::size_t index, char* out, std::vector<std::uint8_t>& values) {
            return renderWindow(index, windows[index], out, values);
        },
        getPieceSize());
    out.write(closingRecords());
    out.commit();
}

}  // namespace Export
}  // namespace Io
