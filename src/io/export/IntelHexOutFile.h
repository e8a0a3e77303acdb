#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "io/IntelHexRecordType.h"
#include "io/TextOutFile.h"
#include "io/export/ByteRun.h"
#include "io/export/IntelHexOutputStyle.h"
#include "io/export/QuarnelExportApi.h"

namespace Io {
namespace Export {

// Intel HEX writer: every buffer is cut into windows that a 16-bit record
// offset can reach, each announced by its own extended address record.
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

    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t address) override;

    OffsetInformation setOffsetInformation(std::uint64_t address) const;
    std::string getStringRepresentationFor(std::uint64_t offset, Io::IntelHexRecordType recordType,
                                           const std::vector<std::uint8_t>& data) const;

    // The whole file, line feeds as they are, in a few pieces written one
    // after the other; false (and no text) when a window lies beyond the
    // addressing mode's reach.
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
    bool isSegmentAddressing() const { return outputStyle.addressingMode != LinearAddressing; }

    std::map<Io::IntelHexRecordType, std::uint8_t> recordTypes;
    bool hasExecutionStartAddress = false;
    std::uint64_t executionStartAddress = 0;
    IntelHexOutputStyle outputStyle;
    // The windows cut from the inserted buffers, in insertion order.
    std::deque<ByteRun> memoryBuffers;
};

}  // namespace Export
}  // namespace Io
