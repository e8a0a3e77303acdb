#include "commands/SourceBytes.h"

#include "buffer/MemoryBuffer.h"
#include "commands/CommandMessages.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool collectSourceBytes(const Parser::VariableStore& store, const std::deque<std::string>& sourceBufferNames,
                        const std::deque<Buffer::MemoryArea>& areas, bool showMessages,
                        std::vector<unsigned char>& bytes)
{
    for (const std::string& name : sourceBufferNames) {
        const auto found = store.bufferVariables.find(name);
        if (found == store.bufferVariables.end()) return reportMissingName(BufferVariablePrefix, name, showMessages);
        const Buffer::MemoryBuffer& buffer = found->second;
        if (areas.empty()) {
            buffer.extractBytes(bytes, buffer.getStartAddress(), buffer.getDataLength());
            continue;
        }
        // extractBytes skips an area that is not wholly inside the buffer and
        // grows the vector geometrically, so many small areas stay linear.
        for (const Buffer::MemoryArea& area : areas) {
            buffer.extractBytes(bytes, area.startAddress, area.dataLength);
        }
    }
    return true;
}

namespace {

// extractBytes' own test: it adds nothing for a range that does not lie
// wholly inside the buffer, so such a range must not be cut into pieces
// that would.
bool liesInside(const Buffer::MemoryBuffer& buffer, std::uint64_t start, std::uint64_t length)
{
    const std::uint64_t first = buffer.getStartAddress();
    const std::uint64_t end = first + buffer.getDataLength();
    return start >= first && start <= end && length <= end - start;
}

}  // namespace

bool streamSourceBytes(const Parser::VariableStore& store, const std::deque<std::string>& sourceBufferNames,
                       const std::deque<Buffer::MemoryArea>& areas, bool showMessages,
                       const std::function<void(const unsigned char* bytes, std::size_t count)>& consume)
{
    std::vector<const Buffer::MemoryBuffer*> buffers;
    for (const std::string& name : sourceBufferNames) {
        const auto found = store.bufferVariables.find(name);
        if (found == store.bufferVariables.end()) return reportMissingName(BufferVariablePrefix, name, showMessages);
        buffers.push_back(&found->second);
    }

    // Small enough to stay in the cache between extraction and digest.
    constexpr std::uint64_t pieceLength = 1u << 16;
    std::vector<unsigned char> piece;
    piece.reserve(static_cast<std::size_t>(pieceLength));
    const auto streamRange = [&](const Buffer::MemoryBuffer& buffer, std::uint64_t start, std::uint64_t length) {
        if (!liesInside(buffer, start, length)) return;
        while (length > 0) {
            const std::uint64_t count = length < pieceLength ? length : pieceLength;
            piece.clear();
            buffer.extractBytes(piece, start, count);
            consume(piece.data(), piece.size());
            start += count;
            length -= count;
        }
    };
    for (const Buffer::MemoryBuffer* buffer : buffers) {
        if (areas.empty()) {
            streamRange(*buffer, buffer->getStartAddress(), buffer->getDataLength());
            continue;
        }
        for (const Buffer::MemoryArea& area : areas) streamRange(*buffer, area.startAddress, area.dataLength);
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
