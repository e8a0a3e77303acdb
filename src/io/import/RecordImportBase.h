#pragma once

#include <algorithm>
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
    // Room for the data of a text of textSize characters. Every data byte
    // takes two of them, and a reader keeping a range holds no more bytes
    // than the range has addresses (a range of them all counts as all):
    // room for that keeps the byte store from growing by copies, and the
    // part never written is never given pages.
    void reserveForText(std::uint64_t textSize, KeptAddresses kept)
    {
        std::uint64_t room = textSize / 2;
        if (!kept.all()) room = std::min(room, kept.last - kept.first + 1);
        dataPairs.reserve(static_cast<std::size_t>(room));
    }

    bool executionStartAddressValid = false;
    std::uint64_t executionStartAddress = 0;
    std::uint64_t dataLength = 0;
    DataRunStore dataPairs;
};

}  // namespace Import
}  // namespace Io
