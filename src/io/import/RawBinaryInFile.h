#pragma once

#include <cstdint>
#include <deque>

#include "io/BinaryInFile.h"
#include "io/import/QuarnelImportApi.h"

namespace Io {
namespace Import {

// Serves a file's bytes unchanged as a memory image from address 0.
class RawBinaryInFile : public Io::BinaryInFile, public QuarnelImportApi {
public:
    explicit RawBinaryInFile(const char* fileName);
    ~RawBinaryInFile() override = default;

    std::uint64_t getStartAddress() override { return minAddress; }
    std::uint64_t getDataLength() override { return dataLength; }
    Buffer::MemoryBuffer getMemory() override;
    Buffer::MemoryBuffer getMemory(std::uint64_t startAddress, std::uint64_t dataLength) override;
    bool hasExecutionStartAddress() override { return false; }
    std::uint64_t getExecutionStartAddress() override { return 0; }
    std::deque<Buffer::MemoryArea> getMemoryAreas() override;
    void fillMemoryBuffer(Buffer::MemoryBuffer& target) override;
    void overlayWindow(Buffer::MemoryBuffer& target, std::uint64_t startAddress, std::uint64_t length) override;

private:
    // Writes the file bytes of [from, to) into target as valid elements,
    // through a bounded pattern so that no full element list is built.
    void applyBytes(Buffer::MemoryBuffer& target, std::uint64_t from, std::uint64_t to) const;

    std::uint64_t minAddress = 0;
    std::uint64_t dataLength = 0;
};

}  // namespace Import
}  // namespace Io
