#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "io/IntelHexRecordType.h"
#include "io/TextInFile.h"
#include "io/import/RecordImportBase.h"

namespace Io {
namespace Import {

// Reads an Intel HEX file whole when constructed. Lines that are not records
// are passed over in silence; a record that fails its checks discards all
// data. Parse errors are reported on standard output, never thrown.
class IntelHexInFile : public Io::TextInFile, public RecordImportBase {
public:
    explicit IntelHexInFile(const char* fileName);
    ~IntelHexInFile() override = default;

private:
    enum class LineResult { Stored, Mismatch, LogicalError };

    // Parses one line with the record syntax; true when the whole line matches.
    bool parseRecord(std::string_view line);
    bool recordPassesChecks() const;
    void storeRecord();
    LineResult readLine(std::string_view line);

    std::map<unsigned int, Io::IntelHexRecordType> recordTypes;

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
};

}  // namespace Import
}  // namespace Io
