#pragma once

#include <cstdint>
#include <deque>

#include "io/import/DataRunStore.h"
#include "io/import/QuarnelImportApi.h"

namespace Io {
namespace Import {

// The interface part the Intel HEX and Motorola S-record readers share: the
// stored data, its length and the execution start address, served by the
// same rules. Each reader fills them while it parses its file.
class RecordImportBase : public QuarnelImportApi {
public:
    RecordImportBase(const char* className, KeptAddresses kept) : dataPairs(className)
    {
        if (!kept.all()) dataPairs.keepOnly(kept.first, kept.last);
    }
    ~RecordImportBase() override = default;

    std::uint64_t getStartAddress() override { return dataPairs.minAddress; }
    std::uint64_t getDataLength() override { return dataLength; }
    Buffer::MemoryBuffer getMemory() override
    {
        const std::uint64_t length = getDataLength();
        const std::uint64_t start = getStartAddress();
        return getMemory(start, length);
    }
    Buffer::MemoryBuffer getMemory(std::uint64_t startAddress, std::uint64_t length) override
    {
        return dataPairs.getMemory(startAddress, length, dataLength);
    }
    bool hasExecutionStartAddress() override { return executionStartAddressValid; }
    std::uint64_t getExecutionStartAddress() override { return executionStartAddress; }
    std::deque<Buffer::MemoryArea> getMemoryAreas() override { return dataPairs.getMemoryAreas(); }
    void fillMemoryBuffer(Buffer::MemoryBuffer& target) override { dataPairs.fillMemoryBuffer(target, dataLength); }
    void overlayWindow(Buffer::MemoryBuffer& target, std::uint64_t startAddress, std::uint64_t length) override
    {
        dataPairs.applyRuns(target, startAddress, length);
    }
    Buffer::MemoryBuffer takeWindow(std::uint64_t startAddress, std::uint64_t length) override
    {
        return dataPairs.takeWindow(startAddress, length);
    }

protected:
    bool executionStartAddressValid = false;
    std::uint64_t executionStartAddress = 0;
    std::uint64_t dataLength = 0;
    DataRunStore dataPairs;
};

}  // namespace Import
}  // namespace Io
