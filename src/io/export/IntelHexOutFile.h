#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "io/IntelHexRecordType.h"
#include "io/TextOutFile.h"
#include "io/export/IntelHexPlan.h"
#include "io/export/IntelHexOutputStyle.h"
#include "io/export/QuarnelExportApi.h"

namespace Io {
namespace Export {

// Intel HEX writer: every buffer is cut into windows that a 16-bit record
// offset can reach, each announced by its own extended address record. The
// writer refers to the inserted buffers until it has written the file: they
// must stay as they are until then (WRITE_FILE's buffers in the store do).
class IntelHexOutFile : public Io::TextOutFile, public QuarnelExportApi {
public:
    struct OffsetInformation {
        std::uint64_t address = 0;
        std::uint64_t extendedAddress = 0;
        std::uint64_t offset = 0;
        Io::IntelHexRecordType recordType = Io::ExtendedLinearAddressRecord;
        bool isAddressable = false;
    };

    IntelHexOutFile(const char* fileName, const IntelHexOutputStyle& style);
    ~IntelHexOutFile() override = default;

    using QuarnelExportApi::insertMemoryBuffer;
    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    // Written as it is rendered, a few pieces at a time.
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t address) override;

    OffsetInformation setOffsetInformation(std::uint64_t address) const;
    std::string getStringRepresentationFor(std::uint64_t offset, Io::IntelHexRecordType recordType,
                                           const std::vector<std::uint8_t>& data) const;

    // The whole file at once, line feeds as they are, in pieces of about
    // getPieceSize() characters; false (and no text) when a window lies
    // beyond the addressing mode's reach.
    bool renderFile(std::deque<std::string>& text) const;

    const IntelHexOutputStyle& getOutputStyle() const { return outputStyle; }

private:
    // The record type's code, or the report and an exception for a type
    // without one.
    std::uint8_t recordTypeCode(Io::IntelHexRecordType recordType) const;
    // One record line into room for RecordFrameChars + 2 * size characters;
    // returns the end of the line.
    static char* writeRecord(char* out, std::uint64_t offset, std::uint8_t typeCode, const std::uint8_t* data,
                             std::size_t size);
    void appendRecord(std::string& text, std::uint64_t offset, Io::IntelHexRecordType recordType,
                      const std::uint8_t* data, std::size_t size) const;
    // Every window judged before anything is rendered: false after the
    // report of the first one out of reach.
    bool judgeWindows(std::vector<OffsetInformation>& windows) const;
    std::vector<std::size_t> windowChars() const;
    // The extended address record and the data records of one window.
    char* renderWindow(std::size_t index, const OffsetInformation& info, char* out,
                       std::vector<std::uint8_t>& values) const;
    // The start address record, when there is one, and the end of file record.
    std::string closingRecords() const;
    bool isSegmentAddressing() const { return outputStyle.addressingMode != LinearAddressing; }

    std::map<Io::IntelHexRecordType, std::uint8_t> recordTypes;
    bool hasExecutionStartAddress = false;
    std::uint64_t executionStartAddress = 0;
    IntelHexOutputStyle outputStyle;
    // The windows cut from the inserted buffers, in insertion order.
    std::deque<IntelHexWindow> memoryBuffers;
};

}  // namespace Export
}  // namespace Io
