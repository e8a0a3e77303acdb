#pragma once

#include <cstdint>
#include <deque>

#include "io/import/QuarnelImportApi.h"

namespace Io {
namespace Import {

// Chooses the reader for a file (or takes raw binary when told to) and
// forwards every operation to it.
class GenericInFile : public QuarnelImportApi {
public:
    enum InputFormat : int { IntelHex = 0, MotorolaS = 1, RawBinary = 2 };

    // Tag of the constructor that reads the file as raw binary, unexamined.
    struct ForceRawBinary {};

    // The name is not copied: the caller's string must outlive the object.
    explicit GenericInFile(const char* fileName, KeptAddresses kept = KeptAddresses());
    GenericInFile(const char* fileName, ForceRawBinary);
    ~GenericInFile() override;
    GenericInFile(const GenericInFile&) = delete;
    GenericInFile& operator=(const GenericInFile&) = delete;

    std::uint64_t getStartAddress() override { return reader->getStartAddress(); }
    std::uint64_t getDataLength() override { return reader->getDataLength(); }
    Buffer::MemoryBuffer getMemory() override;
    Buffer::MemoryBuffer getMemory(std::uint64_t startAddress, std::uint64_t dataLength) override
    {
        return reader->getMemory(startAddress, dataLength);
    }
    bool hasExecutionStartAddress() override { return reader->hasExecutionStartAddress(); }
    std::uint64_t getExecutionStartAddress() override { return reader->getExecutionStartAddress(); }
    std::deque<Buffer::MemoryArea> getMemoryAreas() override { return reader->getMemoryAreas(); }
    void fillMemoryBuffer(Buffer::MemoryBuffer& target) override { reader->fillMemoryBuffer(target); }
    void overlayWindow(Buffer::MemoryBuffer& target, std::uint64_t startAddress, std::uint64_t length) override
    {
        reader->overlayWindow(target, startAddress, length);
    }
    Buffer::MemoryBuffer takeWindow(std::uint64_t startAddress, std::uint64_t length) override
    {
        return reader->takeWindow(startAddress, length);
    }

    InputFormat getInputFormat() const { return inputFormat; }

    // The format of a file from the first character of each of its lines.
    static InputFormat detectInputFormat(const char* fileName);

private:
    class FormatVote;
    QuarnelImportApi* createReader(KeptAddresses kept);

    const char* fileName;
    InputFormat inputFormat;
    QuarnelImportApi* reader = nullptr;
};

}  // namespace Import
}  // namespace Io
