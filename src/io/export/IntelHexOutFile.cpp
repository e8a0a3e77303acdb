/*
 * Writes memory buffers as Intel HEX records with segment or linear addressing. insertMemoryBuffer
 * cuts each buffer into windows that a single extended address record can cover and copies their
 * bytes. writeFile has renderFile check the start of each window, render the windows as text
 * blocks and add the closing records, and then passes the result to writeLines. The cutting and
 * setOffsetInformation must split an address in the same way, or the 16-bit record offsets would
 * wrap. Buffers and the start address have to be set before writeFile.
 */
#include "io/export/IntelHexOutFile.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "buffer/ElementValues.h"
#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/export/RecordSizeClamp.h"
#include "io/export/TextBlocks.h"
#include "platform/ParallelTasks.h"

namespace Io {
namespace Export {

namespace {

// A record's offset field has 16 bits, so one extended address reaches this many bytes.
constexpr std::uint64_t WindowSize = 0x10000;
// The highest paragraph 0xFFFF times 16, plus an offset of 0xF.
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
    // The type codes as they stand in the record's type field.
    recordTypes[Io::DataRecord] = 0x00;
    recordTypes[Io::EndOfFileRecord] = 0x01;
    recordTypes[Io::ExtendedSegmentAddressRecord] = 0x02;
    recordTypes[Io::StartSegmentAddressRecord] = 0x03;
    recordTypes[Io::ExtendedLinearAddressRecord] = 0x04;
    recordTypes[Io::StartLinearAddressRecord] = 0x05;

    // Keeps the length as it was given, for the message. The limits matter later: renderFile
    // divides by the length, and writeRecord stores it in one byte.
    const std::uint32_t given = outputStyle.dataRecordLength;
    const RecordSizeClamp clamp = clampRecordSize(outputStyle.dataRecordLength, MinRecordLength, MaxRecordLength);
    if (clamp.clamped && outputStyle.showMessages) printClampMessage(given, clamp.bound, clamp.limit);
}

void IntelHexOutFile::insertMemoryBuffer(const Buffer::MemoryBuffer& buffer)
{
    // A segment window starts at a 16-byte paragraph, a linear one at a 64 KiB boundary. The masks
    // match the shifts by 4 and by 16 in setOffsetInformation.
    const std::uint64_t windowMask = isSegmentAddressing() ? ~std::uint64_t{0xF} : ~std::uint64_t{0xFFFF};
    std::uint64_t address = buffer.getStartAddress();
    std::uint64_t remaining = buffer.getDataLength();
    struct Cut {
        std::uint64_t first;
        std::size_t length;
    };
    std::vector<Cut> cuts;
    while (remaining > 0) {
        // base + 0x10000 - address, without the overflow near the top of the range.
        const std::uint64_t reach = WindowSize - (address - (address & windowMask));
        // Linear example: 0x20 bytes at 0x1FFF0 have a reach of 0x10, so they become 0x10 bytes at
        // 0x1FFF0 and 0x10 bytes at 0x20000. With segments, 0x12345 has a reach of 0xFFFB and the
        // next window starts at 0x22340.
        const std::uint64_t length = remaining < reach ? remaining : reach;
        // The cut's first is an index into the buffer's elements, not an address.
        cuts.push_back(Cut{buffer.getDataLength() - remaining, static_cast<std::size_t>(length)});
        ByteRun window;
        window.address = address;
        // All windows are added before the tasks start, since the tasks hold references into
        // memoryBuffers while they fill it.
        memoryBuffers.push_back(std::move(window));
        address += length;
        remaining -= length;
    }
    // The windows' values are taken side by side: each window is its own copy.
    const std::size_t firstWindow = memoryBuffers.size() - cuts.size();
    constexpr std::size_t WindowsPerTask = 16;
    const Buffer::DataElement* elements = buffer.dataElementsRef().data();
    // Rounds up: 40 windows make 3 tasks, of 16, 16 and 8 windows; an empty buffer makes none.
    Platform::runParallelTasks((cuts.size() + WindowsPerTask - 1) / WindowsPerTask, [&](std::size_t task) {
        const std::size_t end = std::min(cuts.size(), (task + 1) * WindowsPerTask);
        for (std::size_t i = task * WindowsPerTask; i < end; ++i) {
            std::vector<std::uint8_t>& bytes = memoryBuffers[firstWindow + i].bytes;
            bytes.resize(cuts[i].length);
            Buffer::copyElementValues(bytes.data(), elements + cuts[i].first, cuts[i].length);
        }
    });
}

void IntelHexOutFile::setExecutionStartAddress(std::uint64_t address)
{
    executionStartAddress = address;
    // A flag of its own, because 0 is a valid start address. A later call replaces the earlier
    // address.
    hasExecutionStartAddress = true;
}

IntelHexOutFile::OffsetInformation IntelHexOutFile::setOffsetInformation(std::uint64_t address) const
{
    OffsetInformation info;
    info.address = address;
    if (isSegmentAddressing() && address <= MaxSegmentAddress) {
        info.recordType = Io::ExtendedSegmentAddressRecord;
        // 0x12345 splits into paragraph 0x1234 and offset 5; the address limit keeps the paragraph
        // within two bytes.
        info.extendedAddress = address >> 4;
        info.offset = address & 0xF;
        info.isAddressable = true;
    } else if (!isSegmentAddressing() && address <= MaxLinearAddress) {
        info.recordType = Io::ExtendedLinearAddressRecord;
        // 0x12345678 splits into 0x1234 and offset 0x5678.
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

// Writes 12 characters plus two for each data byte and returns the end. The room is not checked,
// and size must be at most 255 because the count field keeps only its low byte.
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
    // Looked up before the text grows, so an unknown type throws and leaves the text unchanged.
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

bool IntelHexOutFile::renderFile(std::deque<std::string>& text) const
{
    // Every window is judged before anything is rendered: the first one out
    // of reach is reported and nothing is written.
    std::vector<OffsetInformation> windows;
    windows.reserve(memoryBuffers.size());
    for (const ByteRun& window : memoryBuffers) {
        windows.push_back(setOffsetInformation(window.address));
        if (!windows.back().isAddressable) return false;
    }

    // A window is its extended address record and its data records.
    const std::size_t recordLength = outputStyle.dataRecordLength;
    const std::size_t extendedRecordChars = RecordFrameChars + 2 * 2;
    std::vector<std::size_t> windowChars;
    windowChars.reserve(memoryBuffers.size());
    for (const ByteRun& window : memoryBuffers) {
        const std::size_t records = (window.bytes.size() + recordLength - 1) / recordLength;
        // The block below writes through a bare pointer, so these sizes must agree with
        // writeRecord. A window of 40 bytes at 16 a record takes 16 + 3 * 12 + 80 = 132
        // characters. The line end counts once, since the carriage return is added on writing.
        windowChars.push_back(extendedRecordChars + records * RecordFrameChars + 2 * window.bytes.size());
    }
    const std::uint8_t dataCode = recordTypeCode(Io::DataRecord);
    const std::uint8_t extendedCode = recordTypeCode(isSegmentAddressing() ? Io::ExtendedSegmentAddressRecord
                                                                           : Io::ExtendedLinearAddressRecord);
    std::deque<std::string> lines = renderTextBlocks(windowChars, [&](std::size_t index, char* out) {
        const OffsetInformation& info = windows[index];
        const std::uint8_t extended[2] = {static_cast<std::uint8_t>(info.extendedAddress >> 8),
                                          static_cast<std::uint8_t>(info.extendedAddress)};
        // Each window brings its own extended address record, even where the previous one had the
        // same address. So it does not depend on its neighbours, and buffers may be inserted in
        // any address order.
        out = writeRecord(out, 0, extendedCode, extended, 2);
        const std::uint8_t* bytes = memoryBuffers[index].bytes.data();
        const std::size_t size = memoryBuffers[index].bytes.size();
        for (std::size_t k = 0; k < size; k += recordLength) {
            const std::size_t count = size - k < recordLength ? size - k : recordLength;
            // The sum stays within 0xFFFF because the window was cut at its reach.
            out = writeRecord(out, info.offset + k, dataCode, bytes + k, count);
        }
        return out;
    });

    std::string last;
    if (hasExecutionStartAddress) {
        const std::uint64_t e = executionStartAddress;
        if (isSegmentAddressing()) {
            // CS = e >> 4 and IP = e & 0xF; bits above 20 cannot be expressed.
            const std::uint8_t start[4] = {static_cast<std::uint8_t>(e >> 12), static_cast<std::uint8_t>(e >> 4),
                                           0x00, static_cast<std::uint8_t>(e & 0x0F)};
            // For 0x12345 the bytes are 12 34 00 05: CS 0x1234 and IP 0x0005.
            appendRecord(last, 0, Io::StartSegmentAddressRecord, start, 4);
        } else {
            // Most significant byte first: 0x08000100 gives 08 00 01 00.
            const std::uint8_t start[4] = {static_cast<std::uint8_t>(e >> 24), static_cast<std::uint8_t>(e >> 16),
                                           static_cast<std::uint8_t>(e >> 8), static_cast<std::uint8_t>(e)};
            appendRecord(last, 0, Io::StartLinearAddressRecord, start, 4);
        }
    }
    // Closes the file even when no buffer was inserted; its line is :00000001FF.
    appendRecord(last, 0, Io::EndOfFileRecord, nullptr, 0);
    lines.push_back(std::move(last));
    // The caller's text is replaced only on success.
    text = std::move(lines);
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
