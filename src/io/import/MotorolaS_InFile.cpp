/*
 * Turns the lines of an S-record text into stored bytes and an execution start address, all from
 * within the constructor. Each line goes through readLine, which resets the per-record members,
 * parses the line into them, checks them and stores the result, so each step relies on the one
 * before it. checksumBytes is what the steps share: the parser fills it, the checksum runs over
 * it, and the address and data are read back out of it. The data record counters outlive a single
 * line, because a count record is compared with the data records ahead of it.
 */
#include "io/import/MotorolaS_InFile.h"

#include <algorithm>
#include <sstream>

#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/TextLines.h"
#include "io/import/ReaderMessages.h"

namespace Io {
namespace Import {

namespace {

// Record type of each type digit 0..F; the digits 4 and A..F name no type.
constexpr Io::MotorolaS_RecordType typeOfDigit[16] = {
    Io::S0_HeaderRecord,      Io::S1_DataRecord,   Io::S2_DataRecord,        Io::S3_DataRecord,
    Io::S_UnknownRecord,      Io::S5_CountRecord,  Io::S6_CountRecord,       Io::S7_TerminationRecord,
    Io::S8_TerminationRecord, Io::S9_TerminationRecord, Io::S_UnknownRecord, Io::S_UnknownRecord,
    Io::S_UnknownRecord,      Io::S_UnknownRecord, Io::S_UnknownRecord,      Io::S_UnknownRecord};

constexpr std::uint64_t maximumElements = 0xFFFFFFFFull;

// The text is read in blocks of this size: only one is held at a time.
constexpr std::size_t blockSize = std::size_t{4} << 20;

}  // namespace

MotorolaS_InFile::MotorolaS_InFile(const char* name, KeptAddresses kept)
    : TextInFile(name, ReadInBlocks()), RecordImportBase("MotorolaS_InFile", kept)
{
    // readLine clears this vector for each line, which keeps its capacity, so one allocation
    // serves many records.
    checksumBytes.reserve(20);
    std::uint64_t fileSize = 0;
    if (regularFileSize(fileName, fileSize)) reserveForText(fileSize, kept);

    const bool anyText = readLineBlocks(fileName, blockSize, [&](std::string_view block) {
        Io::TextLines records(block, Io::TextLines::FileForm());
        std::string_view line;
        while (records.next(line)) {
            const LineResult result = readLine(line);
            if (result == LineResult::Mismatch) {
                printFileMessage(fileName, " line: " + std::string(line) +
                                               " did not match parsing pattern. Execution aboarded. The file was not parsed.");
                // Earlier records stay in dataPairs, so the span and length below are still worked
                // out for them.
                return false;
            }
            if (result == LineResult::LogicalError) {
                dataPairs.clear();
                printFileMessage(fileName, " line: " + std::string(line) +
                                               " contains logical error. Please check line for Crc or "
                                               "Address/Type conflicts. Execution aboarded. The file was not parsed.");
                return false;
            }
        }
        return true;
    });
    if (!anyText) printFileMessage(fileName, " was empty. Execution aboarded. The file was not parsed.");

    if (!dataPairs.empty()) {
        // The difference is one less than the number of addresses, hence ">=": from 0, a highest
        // address of 0xFFFFFFFE still fits, while 0xFFFFFFFF is lowered to 0xFFFFFFFE. Only the
        // upper bound moves here; no stored byte is removed.
        if (dataPairs.maxAddress - dataPairs.minAddress >= maximumElements) {
            const std::uint64_t clamped = dataPairs.minAddress + (maximumElements - 1);
            std::ostringstream text;
            text << "MotorolaS_InFile(constructor-Operation). The information extracted from output file, contains too much DataElements.\n"
                 << "  The max possible amount of Elements is : (int)" << maximumElements << "\n"
                 << "  The max Address is changed from: (int)" << dataPairs.maxAddress << " to: (int)" << clamped << "\n";
            printReaderMessage(text.str());
            dataPairs.maxAddress = clamped;
        }
    }
    dataPairs.releaseUnusedRoom();
    dataLength = dataPairs.spanLength();
}

MotorolaS_InFile::LineResult MotorolaS_InFile::readLine(std::string_view line)
{
    // parseRecord appends to checksumBytes and the address is read from position 1, so bytes left
    // from the previous line would shift every field.
    recordType = Io::S_UnknownRecord;
    addressSize = 0;
    dataByteCount = 0;
    recordChecksum = 0;
    checksumBytes.clear();

    if (!parseRecord(line)) return LineResult::Mismatch;
    if (!recordPassesChecks()) return LineResult::LogicalError;
    storeRecord();
    return LineResult::Stored;
}

// The byte count fixes the exact line length, so trailing characters are a mismatch too. In
// S1051000AABB85 the count 5 covers two address bytes, two data bytes and the checksum: 4 + 2 * 4
// + 2 = 14 characters.
bool MotorolaS_InFile::parseRecord(std::string_view line)
{
    if (line.size() < 2 || line[0] != 'S') return false;
    const int digit = hexDigitValue(line[1]);
    // Digits that name no type pass here as S_UnknownRecord; if the rest of the line matches,
    // recordPassesChecks refuses it, which discards the data instead of keeping it.
    if (digit < 0) return false;
    recordType = typeOfDigit[digit];
    // The counters move as soon as the type is known, before the rest of the
    // line has matched.
    if (recordType == Io::S1_DataRecord || recordType == Io::S2_DataRecord || recordType == Io::S3_DataRecord) {
        ++dataRecordCount;
    } else if (recordType == Io::S5_CountRecord || recordType == Io::S6_CountRecord) {
        // S6 is the 24-bit count that tools write past 65535 records; like
        // S5 it counts the data records of its own block and starts the next.
        expectedDataRecordCount = dataRecordCount;
        dataRecordCount = 0;
    }

    unsigned char value = 0;
    if (!readHexByte(line, 2, value)) return false;
    checksumBytes.push_back(value);
    // Needs recordType to be set already, since the address size depends on it.
    storeParsedSize(value);

    // Address and data pairs, then the checksum, then the line's end.
    const std::size_t fieldBytes = static_cast<std::size_t>(addressSize) + dataByteCount;
    if (line.size() != 4 + 2 * fieldBytes + 2) return false;
    std::size_t position = 4;
    for (std::size_t i = 0; i < fieldBytes; ++i, position += 2) {
        if (!readHexByte(line, position, value)) return false;
        checksumBytes.push_back(value);
    }
    if (!readHexByte(line, position, value)) return false;
    recordChecksum = value;
    return true;
}

void MotorolaS_InFile::storeParsedSize(std::uint32_t byteCount)
{
    addressSize = Io::motorolaS_AddressSize(recordType);
    if (byteCount > addressSize) {
        // The count includes the checksum byte, hence the extra 1: a count of 5 with a two-byte
        // address leaves 2 data bytes. The strict comparison above keeps this unsigned subtraction
        // from wrapping.
        dataByteCount = byteCount - addressSize - 1;
        return;
    }
    std::ostringstream text;
    text << "MotorolaS_InFile(storeParsedSize-Operation). Logical error\n"
         << "The value of counter is : (int)" << byteCount
         << ". This is to low, because the addressSize is already : (int)" << addressSize << "\n"
         << "This error could be also generated, if the SRecord Type was unknown or the counter was to less.\n";
    printReaderMessage(text.str());
    // parseRecord then expects 255 data bytes, so a line of any other length ends as a mismatch.
    dataByteCount = 255;
}

// Joins the address bytes, highest first: 0x12 and 0x34 give 0x1234. Valid only once parseRecord
// has matched the whole line.
std::uint64_t MotorolaS_InFile::addressValue() const
{
    std::uint64_t address = 0;
    for (std::uint32_t i = 0; i < addressSize; ++i) address = (address << 8) | checksumBytes[1 + i];
    return address;
}

bool MotorolaS_InFile::recordPassesChecks() const
{
    switch (recordType) {
    case Io::S_UnknownRecord:
        return false;
    case Io::S0_HeaderRecord:
        // The header's data is free text of any length, none included: the
        // header tools write for a short file name has only a few bytes.
        break;
    case Io::S5_CountRecord:
    case Io::S6_CountRecord:
        // A count record carries its count in the address field: after three data records,
        // S5030003F9 passes because 0x0003 equals the expected count.
        if (addressValue() != expectedDataRecordCount) return false;
        break;
    case Io::S7_TerminationRecord:
    case Io::S8_TerminationRecord:
    case Io::S9_TerminationRecord:
        if (dataByteCount != 0) return false;
        break;
    default:
        break;
    }
    // The sum covers the byte count, address and data, but neither the type digit nor the checksum
    // itself.
    return Util::Crc::GenericCrc::calculateCrc8_OnesComplement(checksumBytes.data(), checksumBytes.size(), 0xFF) ==
           recordChecksum;
}

void MotorolaS_InFile::storeRecord()
{
    switch (recordType) {
    case Io::S1_DataRecord:
    case Io::S2_DataRecord:
    case Io::S3_DataRecord:
        dataPairs.append(addressValue(), checksumBytes.data() + 1 + addressSize, dataByteCount);
        break;
    case Io::S7_TerminationRecord:
    case Io::S8_TerminationRecord:
    case Io::S9_TerminationRecord:
        // Reading goes on after a termination record, so a later one replaces this address. The
        // flag is needed because 0 is a possible start address.
        executionStartAddress = addressValue();
        executionStartAddressValid = true;
        break;
    default:
        break;
    }
}

}  // namespace Import
}  // namespace Io
