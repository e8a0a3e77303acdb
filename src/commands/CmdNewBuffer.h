#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "buffer/MemoryArea.h"
#include "buffer/MemoryBuffer.h"
#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

enum BufferSource : std::uint32_t {
    Empty = 0,
    FromFile = 1,
    FromValues = 2,
    FromBuffers = 3
};

class CmdNewBuffer : public CmdApi {
public:
    CmdNewBuffer() = default;
    ~CmdNewBuffer() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return NewBuffer; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    // The steps that every source shares.

    // The range the new buffer is built over: `bufferRange` when either of
    // its numbers is set, else the bounding range of `areas`, else (0, 0),
    // which means "take the source's own range".
    Buffer::MemoryArea requestedRange() const;

    // Smallest start and largest end of a list of ranges, as one range; (0, 0)
    // for an empty list. The end of a range that would pass 2^64 - 1 is taken
    // as 2^64 - 1, which the memory image then refuses as not addressable.
    static Buffer::MemoryArea boundingRange(const std::deque<Buffer::MemoryArea>& ranges);

    // A new buffer over `targetRange` (the source's own range when that is
    // (0, 0)) holding the source restricted to `areas`: the whole source
    // without areas, else the part of each area that lies inside the source,
    // extracted and merged in area order.
    Buffer::MemoryBuffer copyAreas(const Buffer::MemoryBuffer& source, Buffer::MemoryArea targetRange) const;

    // Last steps of every successful source: the command's byte order, the
    // optional new start address, then the insert under `bufferName` (an
    // existing entry stays and the new buffer is dropped). Returns true.
    bool storeResult(Parser::VariableStore& store, Buffer::MemoryBuffer& result) const;

    std::string bufferName;
    std::uint64_t startAddress = 0;
    bool hasStartAddress = false;
    std::string fileName;
    bool isRawBinaryFile = false;
    std::uint32_t sourceKind = Empty;
    std::uint32_t byteOrder = 0;
    Buffer::MemoryArea bufferRange;
    std::deque<Buffer::MemoryArea> areas;
    std::vector<std::uint32_t> hexList;
    std::deque<std::string> sourceBufferNames;
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
