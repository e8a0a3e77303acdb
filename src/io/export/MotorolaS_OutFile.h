#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "io/MotorolaS_RecordType.h"
#include "io/TextOutFile.h"
#include "io/export/MotorolaS_OutputStyle.h"
#include "io/export/MotorolaS_Plan.h"
#include "io/export/QuarnelExportApi.h"

namespace Io {
namespace Export {

// Motorola S-record writer: one header, data records of one address width
// for the whole file (the widest that any buffer needs), count records and
// a termination record that carries the execution start address. The writer
// refers to the inserted buffers until it has written the file: they must
// stay as they are until then (WRITE_FILE's buffers in the store do).
class MotorolaS_OutFile : public Io::TextOutFile, public QuarnelExportApi {
public:
    enum RecordCategory { DataCategory, TerminationCategory, HeaderCategory, CountCategory };

    struct SRecord {
        Io::MotorolaS_RecordType recordType = Io::S_UnknownRecord;
        std::vector<std::uint8_t> addressBytes;
        std::vector<std::uint8_t> dataBytes;
    };

    MotorolaS_OutFile(const char* fileName, const MotorolaS_OutputStyle& style);
    ~MotorolaS_OutFile() override = default;

    using QuarnelExportApi::insertMemoryBuffer;
    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    // Written as it is rendered, a few pieces at a time.
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t address) override;

    void setAddressInformation(SRecord& record, RecordCategory category, std::uint64_t address) const;
    std::string getStringRepresentationFor(const SRecord& record) const;

    // The whole file at once, line feeds as they are, in pieces of about
    // getPieceSize() characters.
    std::deque<std::string> renderFile() const;

    const MotorolaS_OutputStyle& getOutputStyle() const { return outputStyle; }
    std::uint64_t getAddressSize() const { return addressSize; }

private:
    void appendRecord(std::string& text, const SRecord& record) const;
    std::string headerRecord() const;
    std::string terminationRecord() const;
    std::vector<MotorolaS_Stretch> planStretches() const;
    struct DataRecordForm {
        char typeDigit;
        std::size_t addressWidth;
    };
    DataRecordForm dataRecordForm() const;
    // The data records of one stretch and the count records due among them.
    char* renderStretch(const MotorolaS_Stretch& stretch, const DataRecordForm& form, char* out,
                        std::vector<std::uint8_t>& values) const;
    // One record line into room for RecordFrameChars + 2 * (addressCount +
    // dataCount) characters; returns the end of the line.
    static char* writeRecord(char* out, char typeDigit, const std::uint8_t* address, std::size_t addressCount,
                             const std::uint8_t* data, std::size_t dataCount);
    void appendRecord(std::string& text, char typeDigit, const std::uint8_t* address, std::size_t addressCount,
                      const std::uint8_t* data, std::size_t dataCount) const;

    bool hasExecutionStartAddress = false;
    std::uint64_t addressSize = 2;
    std::uint64_t executionStartAddress = 0;
    MotorolaS_OutputStyle outputStyle;
    std::deque<const Buffer::MemoryBuffer*> memoryBuffers;
};

}  // namespace Export
}  // namespace Io
