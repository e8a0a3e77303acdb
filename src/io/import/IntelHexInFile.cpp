#include "io/import/IntelHexInFile.h"

#include <algorithm>
#include <cstring>

#include "crc/GenericCrc.h"
#include "io/HexDigits.h"
#include "io/TextLines.h"
#include "io/import/ReaderMessages.h"
#include "platform/ParallelTasks.h"

namespace Io {
namespace Import {

namespace {

constexpr std::size_t recordHeaderBytes = 4;  // byte count, two address bytes, type code

// Slices smaller than this are not worth a thread of their own.
constexpr std::size_t minimumSlice = std::size_t{256} << 10;
constexpr std::size_t maximumSlices = 8;

// The end line is only checked for its shape ":" + six characters + "01".
bool isEndLine(std::string_view line)
{
    return line.size() >= 9 && line[0] == ':' && line[7] == '0' && line[8] == '1';
}

Io::IntelHexRecordType typeOfCode(std::uint32_t code)
{
    switch (code) {
    case 0: return Io::DataRecord;
    case 1: return Io::EndOfFileRecord;
    case 2: return Io::ExtendedSegmentAddressRecord;
    case 3: return Io::StartSegmentAddressRecord;
    case 4: return Io::ExtendedLinearAddressRecord;
    case 5: return Io::StartLinearAddressRecord;
    default: return Io::UnknownRecord;
    }
}

// One record: `bytes` holds the byte count, both address bytes, the type
// code and then the data bytes, so the data is its tail from position 4 on.
struct Record {
    std::uint32_t byteCount = 0;
    std::uint32_t address = 0;
    Io::IntelHexRecordType type = Io::UnknownRecord;
    std::uint32_t checksum = 0;
    unsigned char bytes[recordHeaderBytes + 255];

    const unsigned char* data() const { return bytes + recordHeaderBytes; }
};

// Parses one line with the record syntax; true when the whole line matches.
bool parseRecord(std::string_view line, Record& record)
{
    if (line.size() < 11 || line[0] != ':') return false;
    for (std::size_t i = 0; i < recordHeaderBytes; ++i) {
        if (!readHexByte(line, 1 + 2 * i, record.bytes[i])) return false;
    }
    record.byteCount = record.bytes[0];
    record.address = record.bytes[1] * 256u + record.bytes[2];
    record.type = typeOfCode(record.bytes[3]);

    // Exactly byte count data pairs and the checksum, then the line's end.
    if (line.size() != 11 + 2 * static_cast<std::size_t>(record.byteCount)) return false;
    unsigned char* data = record.bytes + recordHeaderBytes;
    const char* digits = line.data() + 9;
    for (std::uint32_t i = 0; i < record.byteCount; ++i, digits += 2) {
        const int high = hexDigitValue(digits[0]);
        const int low = hexDigitValue(digits[1]);
        if (high < 0 || low < 0) return false;
        data[i] = static_cast<unsigned char>(high * 16 + low);
    }
    unsigned char checksum = 0;
    if (!readHexByte(line, 9 + 2 * static_cast<std::size_t>(record.byteCount), checksum)) return false;
    record.checksum = checksum;
    return true;
}

bool recordPassesChecks(const Record& record)
{
    switch (record.type) {
    case Io::DataRecord:
        break;
    case Io::ExtendedSegmentAddressRecord:
    case Io::ExtendedLinearAddressRecord:
        if (record.address != 0 || record.byteCount != 2) return false;
        break;
    case Io::StartSegmentAddressRecord:
    case Io::StartLinearAddressRecord:
        if (record.address != 0 || record.byteCount != 4) return false;
        break;
    default:  // an end-of-file record before the last line, or an unknown type code
        return false;
    }
    return Util::Crc::GenericCrc::calculateCrc8_TwosComplement(record.bytes, recordHeaderBytes + record.byteCount,
                                                               0) == record.checksum;
}

// Cuts text into up to `wanted` slices that end at line ends.
std::size_t cutIntoSlices(std::string_view text, std::vector<IntelHexInFile::Slice>& slices, std::size_t first)
{
    const std::size_t wanted = std::max<std::size_t>(1, std::min(maximumSlices, text.size() / minimumSlice));
    std::size_t count = first;
    std::size_t begin = 0;
    for (std::size_t k = 1; k <= wanted && begin < text.size(); ++k) {
        std::size_t end = text.size();
        if (k < wanted) {
            const std::size_t target = std::max(begin, text.size() / wanted * k);
            const std::size_t lineFeed = text.find('\n', target);
            end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
        }
        if (slices.size() <= count) slices.emplace_back();
        slices[count++].text = text.substr(begin, end - begin);
        begin = end;
    }
    return count;
}

}  // namespace

void IntelHexInFile::Slice::parse()
{
    pieces.clear();
    bytes.clear();
    setsBase = false;
    setsStart = false;
    failed = false;

    Record record;
    std::uint64_t ownBase = 0;
    Io::TextLines lines(text, Io::TextLines::FileForm());
    std::string_view line;
    while (lines.next(line)) {
        if (!parseRecord(line, record)) continue;
        if (!recordPassesChecks(record)) {
            failed = true;
            failedLine = line;
            return;
        }
        const unsigned char* data = record.data();
        switch (record.type) {
        case Io::DataRecord: {
            if (record.byteCount == 0) break;
            // No wrap at 64 KiB: offset 0xFFFF + 1 lands at base + 0x10000.
            const std::uint64_t address = ownBase + record.address;
            if (!pieces.empty() && pieces.back().inheritsBase == !setsBase &&
                pieces.back().address + pieces.back().length == address) {
                pieces.back().length += record.byteCount;
            } else {
                pieces.push_back(Piece{address, bytes.size(), record.byteCount, !setsBase});
            }
            bytes.insert(bytes.end(), data, data + record.byteCount);
            break;
        }
        case Io::ExtendedSegmentAddressRecord:
            ownBase = static_cast<std::uint64_t>(data[0] * 256u + data[1]) * 16u;
            setsBase = true;
            base = ownBase;
            break;
        case Io::ExtendedLinearAddressRecord:
            ownBase = static_cast<std::uint64_t>(data[0] * 256u + data[1]) * 65536u;
            setsBase = true;
            base = ownBase;
            break;
        case Io::StartSegmentAddressRecord:
            start = static_cast<std::uint64_t>(data[0] * 256u + data[1]) * 16u + (data[2] * 256u + data[3]);
            setsStart = true;
            break;
        case Io::StartLinearAddressRecord:
            start = (static_cast<std::uint64_t>(data[0]) << 24) | (static_cast<std::uint64_t>(data[1]) << 16) |
                    (static_cast<std::uint64_t>(data[2]) << 8) | data[3];
            setsStart = true;
            break;
        default:
            break;
        }
    }
}

bool IntelHexInFile::takeSlices(std::vector<Slice>& slices, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Slice& slice = slices[i];
        for (const Slice::Piece& piece : slice.pieces) {
            const std::uint64_t address = piece.inheritsBase ? baseAddress + piece.address : piece.address;
            dataPairs.append(address, slice.bytes.data() + piece.offset, piece.length);
        }
        if (slice.setsBase) baseAddress = slice.base;
        if (slice.setsStart) {
            executionStartAddress = slice.start;
            executionStartAddressValid = true;
        }
        if (slice.failed) {
            dataPairs.clear();
            baseAddress = 0;
            failedLine = std::string(slice.failedLine);
            return false;
        }
    }
    return true;
}

IntelHexInFile::IntelHexInFile(const char* name, KeptAddresses kept, TextWatch* watch)
    : TextInFile(name, ReadInBlocks()), RecordImportBase("IntelHexInFile", kept)
{
    std::uint64_t fileSize = 0;
    if (regularFileSize(fileName, fileSize)) reserveForText(fileSize, kept);

    // The last line that holds anything but blanks must be the end record;
    // it is not read as a record, nor are the blank lines after it. It is
    // known only at the end of the text, so each block's last such line is
    // held back and read before the next block.
    std::string heldLine;
    bool haveHeldLine = false;
    bool failed = false;
    std::vector<Slice> slices;
    const bool anyText = readLineBlocks(fileName, BlockSize, [&](std::string_view block) {
        const std::size_t content = block.find_last_not_of(" \t\r\n");
        if (content == std::string_view::npos) return true;  // blank lines only: they are no records
        const std::size_t lineFeedBefore = block.rfind('\n', content);
        const std::size_t lastLineBegin = lineFeedBefore == std::string_view::npos ? 0 : lineFeedBefore + 1;
        if (!failed) {
            std::size_t count = 0;
            if (haveHeldLine) {
                if (slices.empty()) slices.emplace_back();
                slices[count++].text = heldLine;
            }
            count = cutIntoSlices(block.substr(0, lastLineBegin), slices, count);
            // The slices' room is made here, on the calling thread: memory a
            // helper thread allocates comes from an arena of its own, which
            // keeps it after the file is read. Every data byte takes at least
            // two characters of the text; a dense file needs a few pieces.
            for (std::size_t i = 0; i < count; ++i) {
                slices[i].bytes.reserve(slices[i].text.size() / 2);
                slices[i].pieces.reserve(64);
            }
            Platform::runParallelTasks(count, [&](std::size_t i) { slices[i].parse(); });
            failed = !takeSlices(slices, count);
        }
        std::string_view lastLine;
        Io::TextLines(block.substr(lastLineBegin), Io::TextLines::FileForm()).next(lastLine);
        heldLine.assign(lastLine.data(), lastLine.size());
        haveHeldLine = true;
        return true;
    }, watch);

    if (watch != nullptr && !watch->accepts()) {
        dataPairs.clear();
        executionStartAddressValid = false;
        executionStartAddress = 0;
    } else if (!anyText) {
        printFileMessage(fileName, " was empty. Execution aboarded. The file was not parsed.");
    } else if (!isEndLine(heldLine)) {
        dataPairs.clear();
        executionStartAddressValid = false;
        executionStartAddress = 0;
        printFileMessage(fileName, " has no intel format (last line mismatched). Execution aboarded. The file was not parsed.");
    } else if (failed) {
        printFileMessage(fileName, " line: " + failedLine +
                                       " contains logical error. Please check line for Crc or "
                                       "Address/Type conflicts. Execution aboarded. The file was not parsed.");
    }
    dataPairs.releaseUnusedRoom();
    dataLength = dataPairs.spanLength();
}

}  // namespace Import
}  // namespace Io
