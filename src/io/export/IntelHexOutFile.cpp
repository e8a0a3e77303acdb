#include "io/export/IntelHexOutFile.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "crc/GenericCrc.h"
#include "io/export/HexDigits.h"
#include "io/export/RecordSizeClamp.h"
#include "io/export/TextChunks.h"

namespace Io {
namespace Export {

namespace {

constexpr std::uint64_t WindowSize = 0x10000;
constexpr std::uint64_t MaxSegmentAddress = 0xFFFFF;
constexpr std::uint64_t MaxLinearAddress = 0xFFFFFFFF;
constexpr std::uint32_t MinRecordLength = 1;
constexpr std::uint32_t MaxRecordLength = 255;  // the byte count field holds no more
// ":" + count, two address bytes, type, checksum + line end, before the data.
constexpr std::size_t RecordFrameChars = 1 + 2 * 5 + 1;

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
    const std::uint64_t windowMask = isSegmentAddressing() ? ~std::uint64_t{0xF} : ~std::uint64_t{0xFFFF};
    std::uint64_t address = buffer.getStartAddress();
    std::uint64_t remaining = buffer.getDataLength();
    std::uint64_t first = 0;
    while (remaining > 0) {
        // base + 0x10000 - address, without the overflow near the top of the range.
        const std::uint64_t reach = WindowSize - (address - (address & windowMask));
        const std::uint64_t length = remaining < reach ? remaining : reach;
        ByteRun window;
        window.address = address;
        appendElementValues(window.bytes, buffer, first, length);
        memoryBuffers.push_back(std::move(window));
        address += length;
        first += length;
        remaining -= length;
    }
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

void IntelHexOutFile::appendRecord(std::string& text, std::uint64_t offset, Io::IntelHexRecordType recordType,
                                   const std::uint8_t* data, std::size_t size) const
{
    const auto code = recordTypes.find(recordType);
    if (code == recordTypes.end()) {
        std::ostringstream message;
        message << "IntelHexOutFile(getStringRepresentationFor-Operation). Wrong addressing type int ("
                << static_cast<int>(recordType) << ")\n";
        std::cout << message.str() << std::flush;
        throw std::invalid_argument("unknown Intel HEX record type");
    }

    std::uint8_t bytes[4 + MaxRecordLength + 1];
    bytes[0] = static_cast<std::uint8_t>(size);
    bytes[1] = static_cast<std::uint8_t>(offset >> 8);
    bytes[2] = static_cast<std::uint8_t>(offset);
    bytes[3] = code->second;
    for (std::size_t i = 0; i < size; ++i) bytes[4 + i] = data[i];
    bytes[4 + size] = Util::Crc::GenericCrc::calculateCrc8_TwosComplement(bytes, 4 + size, 0);

    const std::size_t at = text.size();
    text.resize(at + RecordFrameChars + 2 * size);
    char* out = &text[at];
    *out++ = ':';
    out = writeHexBytes(out, bytes, 4 + size + 1);
    *out = '\n';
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

bool IntelHexOutFile::renderFile(std::deque<std::string>& text) const
{
    const std::size_t recordLength = outputStyle.dataRecordLength;
    std::size_t expectedSize = 2 * (RecordFrameChars + 8);
    for (const ByteRun& window : memoryBuffers) {
        const std::size_t records = (window.bytes.size() + recordLength - 1) / recordLength;
        expectedSize += RecordFrameChars + 4 + records * RecordFrameChars + 2 * window.bytes.size();
    }
    TextChunks lines(expectedSize);

    for (const ByteRun& window : memoryBuffers) {
        const OffsetInformation info = setOffsetInformation(window.address);
        if (!info.isAddressable) return false;
        const std::uint8_t extended[2] = {static_cast<std::uint8_t>(info.extendedAddress >> 8),
                                          static_cast<std::uint8_t>(info.extendedAddress)};
        appendRecord(lines.text(), 0, info.recordType, extended, 2);
        const std::uint8_t* bytes = window.bytes.data();
        const std::size_t size = window.bytes.size();
        for (std::size_t k = 0; k < size; k += recordLength) {
            const std::size_t count = size - k < recordLength ? size - k : recordLength;
            appendRecord(lines.text(), info.offset + k, Io::DataRecord, bytes + k, count);
            lines.endLine();
        }
    }

    if (hasExecutionStartAddress) {
        const std::uint64_t e = executionStartAddress;
        if (isSegmentAddressing()) {
            // CS = e >> 4 and IP = e & 0xF; bits above 20 cannot be expressed.
            const std::uint8_t start[4] = {static_cast<std::uint8_t>(e >> 12), static_cast<std::uint8_t>(e >> 4),
                                           0x00, static_cast<std::uint8_t>(e & 0x0F)};
            appendRecord(lines.text(), 0, Io::StartSegmentAddressRecord, start, 4);
        } else {
            const std::uint8_t start[4] = {static_cast<std::uint8_t>(e >> 24), static_cast<std::uint8_t>(e >> 16),
                                           static_cast<std::uint8_t>(e >> 8), static_cast<std::uint8_t>(e)};
            appendRecord(lines.text(), 0, Io::StartLinearAddressRecord, start, 4);
        }
    }
    appendRecord(lines.text(), 0, Io::EndOfFileRecord, nullptr, 0);
    text = lines.take();
    return true;
}

void IntelHexOutFile::writeFile()
{
    std::deque<std::string> text;
    // A window out of reach has been reported; the file stays as it was.
    if (!renderFile(text)) return;
    writeLines(text);
}

}  // namespace Export
}  // namespace Io
