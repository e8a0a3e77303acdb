#include "io/import/IntelHexInFile.h"

#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/TextLines.h"
#include "io/import/ReaderMessages.h"

namespace Io {
namespace Import {

namespace {

constexpr std::size_t recordHeaderBytes = 4;  // byte count, two address bytes, type code

// The end line is only checked for its shape ":" + six characters + "01".
bool isEndLine(std::string_view line)
{
    return line.size() >= 9 && line[0] == ':' && line[7] == '0' && line[8] == '1';
}

}  // namespace

IntelHexInFile::IntelHexInFile(const char* name)
    : TextInFile(name, KeepWholeText()), RecordImportBase("IntelHexInFile")
{
    recordTypes = {{0, Io::DataRecord},
                   {1, Io::EndOfFileRecord},
                   {2, Io::ExtendedSegmentAddressRecord},
                   {3, Io::StartSegmentAddressRecord},
                   {4, Io::ExtendedLinearAddressRecord},
                   {5, Io::StartLinearAddressRecord}};
    checksumBytes.reserve(40);

    Io::TextLines records(text);
    const std::string_view lastLine = records.lastFilled();
    if (records.empty()) {
        printFileMessage(fileName, " was empty. Execution aboarded. The file was not parsed.");
    } else if (!isEndLine(lastLine)) {
        printFileMessage(fileName, " has no intel format (last line mismatched). Execution aboarded. The file was not parsed.");
    } else {
        // Every data byte takes two characters of the text: room for half of
        // it keeps the byte store from growing by copies, and the part never
        // written is never given pages.
        dataPairs.reserve(text.size() / 2);

        // The end line is the end record; every line before it is read, and
        // the blank lines after it are not.
        std::string_view line;
        while (records.next(line) && line.data() != lastLine.data()) {
            if (readLine(line) == LineResult::LogicalError) {
                dataPairs.clear();
                baseAddress = 0;
                printFileMessage(fileName, " line: " + std::string(line) +
                                               " contains logical error. Please check line for Crc or "
                                               "Address/Type conflicts. Execution aboarded. The file was not parsed.");
                break;
            }
        }
    }
    dataLength = dataPairs.spanLength();
    // The text is not needed once parsed; releasing it keeps the peak memory
    // of a large file near its image.
    releaseText();
}

IntelHexInFile::LineResult IntelHexInFile::readLine(std::string_view line)
{
    recordByteCount = 0;
    recordAddress = 0;
    recordType = Io::UnknownRecord;
    recordTypeCode = 0;
    recordChecksum = 0;
    checksumBytes.clear();

    if (!parseRecord(line)) return LineResult::Mismatch;
    if (!recordPassesChecks()) return LineResult::LogicalError;
    storeRecord();
    return LineResult::Stored;
}

bool IntelHexInFile::parseRecord(std::string_view line)
{
    if (line.size() < 11 || line[0] != ':') return false;
    unsigned char value = 0;
    for (std::size_t i = 0; i < recordHeaderBytes; ++i) {
        if (!readHexByte(line, 1 + 2 * i, value)) return false;
        checksumBytes.push_back(value);
    }
    recordByteCount = checksumBytes[0];
    recordAddress = checksumBytes[1] * 256u + checksumBytes[2];
    recordTypeCode = checksumBytes[3];
    const auto type = recordTypes.find(recordTypeCode);
    recordType = type == recordTypes.end() ? Io::UnknownRecord : type->second;

    // Exactly byte count data pairs and the checksum, then the line's end.
    if (line.size() != 11 + 2 * static_cast<std::size_t>(recordByteCount)) return false;
    // The length is known to fit from here on: the data digits are decoded
    // straight into room made once, a record being the reader's inner loop.
    checksumBytes.resize(recordHeaderBytes + recordByteCount);
    unsigned char* data = checksumBytes.data() + recordHeaderBytes;
    const char* digits = line.data() + 9;
    for (std::uint32_t i = 0; i < recordByteCount; ++i, digits += 2) {
        const int high = hexDigitValue(digits[0]);
        const int low = hexDigitValue(digits[1]);
        if (high < 0 || low < 0) return false;
        data[i] = static_cast<unsigned char>(high * 16 + low);
    }
    const std::size_t position = 9 + 2 * static_cast<std::size_t>(recordByteCount);
    if (!readHexByte(line, position, value)) return false;
    recordChecksum = value;
    return true;
}

bool IntelHexInFile::recordPassesChecks() const
{
    switch (recordType) {
    case Io::DataRecord:
        break;
    case Io::ExtendedSegmentAddressRecord:
    case Io::ExtendedLinearAddressRecord:
        if (recordAddress != 0 || recordByteCount != 2) return false;
        break;
    case Io::StartSegmentAddressRecord:
    case Io::StartLinearAddressRecord:
        if (recordAddress != 0 || recordByteCount != 4) return false;
        break;
    default:  // an end-of-file record before the last line, or an unknown type code
        return false;
    }
    return Util::Crc::GenericCrc::calculateCrc8_TwosComplement(checksumBytes.data(), checksumBytes.size(), 0) ==
           recordChecksum;
}

void IntelHexInFile::storeRecord()
{
    const unsigned char* data = checksumBytes.data() + recordHeaderBytes;
    switch (recordType) {
    case Io::DataRecord:
        // No wrap at 64 KiB: offset 0xFFFF + 1 lands at base + 0x10000.
        dataPairs.append(baseAddress + recordAddress, data, recordByteCount);
        break;
    case Io::ExtendedSegmentAddressRecord:
        baseAddress = static_cast<std::uint64_t>(data[0] * 256u + data[1]) * 16u;
        break;
    case Io::ExtendedLinearAddressRecord:
        baseAddress = static_cast<std::uint64_t>(data[0] * 256u + data[1]) * 65536u;
        break;
    case Io::StartSegmentAddressRecord:
        executionStartAddress = static_cast<std::uint64_t>(data[0] * 256u + data[1]) * 16u + (data[2] * 256u + data[3]);
        executionStartAddressValid = true;
        break;
    case Io::StartLinearAddressRecord:
        executionStartAddress = (static_cast<std::uint64_t>(data[0]) << 24) | (static_cast<std::uint64_t>(data[1]) << 16) |
                                (static_cast<std::uint64_t>(data[2]) << 8) | data[3];
        executionStartAddressValid = true;
        break;
    default:
        break;
    }
}

}  // namespace Import
}  // namespace Io
