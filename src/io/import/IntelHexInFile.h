#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "io/IntelHexRecordType.h"
#include "io/TextInFile.h"
#include "io/import/DataRunStore.h"
#include "io/import/QuarnelImportApi.h"

namespace Io {
namespace Import {

// Reads an Intel HEX file whole when constructed. Lines that are not records
// are passed over in silence; a record that fails its checks discards all
// data. Parse errors are reported on standard output, never thrown.
class IntelHexInFile : public Io::TextInFile, public QuarnelImportApi {
public:
    explicit IntelHexInFile(const char* fileName);
    ~IntelHexInFile() override = default;

    std::uint64_t getStartAddress() override { return dataPairs.minAddress; }
    std::uint64_t getDataLength() override { return dataLength; }
    Buffer::MemoryBuffer getMemory() override;
    Buffer::MemoryBuffer getMemory(std::uint64_t startAddress, std::uint64_t dataLength) override;
    bool hasExecutionStartAddress() override { return executionStartAddressValid; }
    std::uint64_t getExecutionStartAddress() override { return executionStartAddress; }
    std::deque<Buffer::MemoryArea> getMemoryAreas() override { return dataPairs.getMemoryAreas(); }
    void fillMemoryBuffer(Buffer::MemoryBuffer& target) override;

private:
    enum class LineResult { Stored, Mismatch, LogicalError };

    // Parses one line with the record syntax; true when the whole line matches.
    bool parseRecord(const std::string& line);
    bool recordPassesChecks() const;
    void storeRecord();
    LineResult readLine(const std::string& line);

    std::map<unsigned int, Io::IntelHexRecordType> recordTypes;
    bool executionStartAddressValid = false;
    std::uint64_t executionStartAddress = 0;
    std::uint64_t dataLength = 0;

    // Per-record state. checksumBytes holds the byte count, both address
    // bytes, the type code and then the data bytes, so the record's data is
    // its tail from position 4 on.
    std::uint32_t recordByteCount = 0;
    std::uint32_t recordAddress = 0;
    Io::IntelHexRecordType recordType = Io::UnknownRecord;
    std::uint32_t recordTypeCode = 0;
    std::uint32_t recordChecksum = 0;
    std::vector<unsigned char> checksumBytes;

    std::uint64_t baseAddress = 0;
    DataRunStore dataPairs;
};

}  // namespace Import
}  // namespace Io
