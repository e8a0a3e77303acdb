#include "commands/CmdFillBuffer.h"

#include <algorithm>
#include <limits>

#include "buffer/ByteOrder.h"
#include "buffer/MemoryBuffer.h"
#include "commands/CommandMessages.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

using Pattern = std::vector<Buffer::DataElement>;

Pattern valuePattern(const std::vector<std::uint32_t>& values, bool asFiller)
{
    Pattern pattern;
    pattern.reserve(values.size());
    for (std::uint32_t value : values) {
        const std::uint8_t byte = static_cast<std::uint8_t>(value & 0xFFu);
        if (asFiller) {
            pattern.emplace_back(0, byte, 0);
        } else {
            pattern.emplace_back(byte, 0, 1);
        }
    }
    return pattern;
}

Pattern bytePattern(const std::vector<unsigned char>& bytes)
{
    Pattern pattern;
    pattern.reserve(bytes.size());
    for (unsigned char byte : bytes) {
        pattern.emplace_back(byte, 0, 1);
    }
    return pattern;
}

// Each area is cut down to the part that lies inside the buffer; the pattern
// starts afresh at the first address of every cut window.
void clippedFill(Buffer::MemoryBuffer& buffer, const Pattern& pattern,
                 const std::deque<Buffer::MemoryArea>& areas)
{
    const std::uint64_t start = buffer.getStartAddress();
    const std::uint64_t end = start + buffer.getDataLength();
    if (areas.empty()) {
        buffer.fillMemory(pattern, start, buffer.getDataLength());
        return;
    }
    for (const Buffer::MemoryArea& area : areas) {
        const std::uint64_t areaEnd = area.dataLength > std::numeric_limits<std::uint64_t>::max() - area.startAddress
                                          ? std::numeric_limits<std::uint64_t>::max()
                                          : area.startAddress + area.dataLength;
        if (areaEnd <= start || area.startAddress >= end) {
            continue;
        }
        const std::uint64_t windowStart = std::max(area.startAddress, start);
        buffer.fillMemory(pattern, windowStart, std::min(areaEnd, end) - windowStart);
    }
}

// The areas as written: one that does not lie inside the buffer gets the
// memory image's report and is skipped.
void unclippedFill(Buffer::MemoryBuffer& buffer, const Pattern& pattern,
                   const std::deque<Buffer::MemoryArea>& areas)
{
    if (areas.empty()) {
        buffer.fillMemory(pattern, buffer.getStartAddress(), buffer.getDataLength());
        return;
    }
    for (const Buffer::MemoryArea& area : areas) {
        buffer.fillMemory(pattern, area.startAddress, area.dataLength);
    }
}

}  // namespace

bool CmdFillBuffer::execute(Parser::VariableStore& store)
{
    const auto found = store.bufferVariables.find(bufferName);
    if (found == store.bufferVariables.end()) {
        return reportMissingName(BufferVariablePrefix, bufferName, showMessages);
    }
    Buffer::MemoryBuffer& buffer = found->second;

    switch (fillKind) {
    case WithFiller:
        clippedFill(buffer, valuePattern(fillValues, true), areas);
        return true;
    case WithValues:
        clippedFill(buffer, valuePattern(fillValues, false), areas);
        return true;
    case WithString: {
        const Pattern pattern = valuePattern(fillValues, false);
        if (areas.empty()) {
            // No window to start from: the text goes once at the buffer's start.
            buffer.fillMemory(pattern, buffer.getStartAddress(), pattern.size());
        }
        for (const Buffer::MemoryArea& area : areas) {
            buffer.fillMemory(pattern, area.startAddress, pattern.size());
        }
        return true;
    }
    case WithCrc: {
        const auto crc = store.crcVariables.find(crcName);
        if (crc == store.crcVariables.end()) {
            return reportMissingName(CrcVariablePrefix, crcName, showMessages);
        }
        // Only the written copy is reversed; the stored value keeps its
        // least-significant-first order for later commands.
        std::vector<unsigned char> bytes = crc->second;
        const std::uint32_t order = byteOrder != Buffer::Unspecified ? byteOrder : buffer.getByteOrder();
        if (order == Buffer::BigEndian) {
            std::reverse(bytes.begin(), bytes.end());
        }
        unclippedFill(buffer, bytePattern(bytes), areas);
        return true;
    }
    case WithHash: {
        const auto hash = store.hashVariables.find(hashName);
        if (hash == store.hashVariables.end()) {
            return reportMissingName(HashVariablePrefix, hashName, showMessages);
        }
        unclippedFill(buffer, bytePattern(hash->second), areas);
        return true;
    }
    default:
        return true;
    }
}

void CmdFillBuffer::setFillString(const std::string& text)
{
    // Only the low byte of each character is ever written, so a character
    // such as 0xE4 writes the byte 0xE4 whatever the signedness of char.
    fillValues.assign(text.begin(), text.end());
    for (auto& value : fillValues) value &= 0xFFu;
    fillKind = WithString;
}

}  // namespace WrapperLib
}  // namespace Parser
