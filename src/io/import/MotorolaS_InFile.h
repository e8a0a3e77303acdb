#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "io/MotorolaS_RecordType.h"
#include "io/TextInFile.h"
#include "io/import/RecordImportBase.h"

namespace Io {
namespace Import {

// Reads a Motorola S-record file whole when constructed. Every line must be
// a record: the first line that is not ends the reading and keeps what was
// read; a record that fails its checks discards all data.
class MotorolaS_InFile : public Io::TextInFile, public RecordImportBase {
public:
    explicit MotorolaS_InFile(const char* fileName, KeptAddresses kept = KeptAddresses());
    ~MotorolaS_InFile() override = default;

private:
    enum class LineResult { Stored, Mismatch, LogicalError };

    LineResult readLine(std::string_view line);
    bool parseRecord(std::string_view line);
    // The action on the byte count: sets addressSize and dataByteCount.
    void storeParsedSize(std::uint32_t byteCount);
    bool recordPassesChecks() const;
    void storeRecord();
    std::uint64_t addressValue() const;

    // Per-record state. checksumBytes holds the byte count, the address bytes
    // and the data bytes; the address starts at position 1, the data after it.
    Io::MotorolaS_RecordType recordType = Io::S_UnknownRecord;
    std::uint32_t addressSize = 0;
    std::uint32_t dataByteCount = 0;
    std::uint32_t recordChecksum = 0;
    std::vector<unsigned char> checksumBytes;

    std::uint32_t dataRecordCount = 0;
    std::uint32_t expectedDataRecordCount = 0;
};

}  // namespace Import
}  // namespace Io
