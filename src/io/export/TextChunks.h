#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/LargePages.h"

namespace Io {
namespace Export {

// The text of a whole file, kept as a few large pieces that end at line
// ends. The file is still written in one call, but turning line feeds into
// CR LF then copies one piece at a time instead of the whole text.
class TextChunks {
public:
    static constexpr std::size_t ChunkSize = std::size_t{8} << 20;

    explicit TextChunks(std::size_t expectedSize) : remaining(expectedSize) { startChunk(); }

    std::string& text() { return chunks.back(); }

    // Called after each line: a full piece is closed and the next begun.
    void endLine()
    {
        if (chunks.back().size() >= ChunkSize) startChunk();
    }

    std::deque<std::string> take()
    {
        if (chunks.size() > 1 && chunks.back().empty()) chunks.pop_back();
        return std::move(chunks);
    }

private:
    void startChunk()
    {
        if (!chunks.empty()) remaining -= remaining < chunks.back().size() ? remaining : chunks.back().size();
        chunks.emplace_back();
        // Room for the piece and the longest line that may run past its end.
        chunks.back().reserve((remaining < ChunkSize ? remaining : ChunkSize) + 1024);
        Platform::preferLargePages(chunks.back().data(), chunks.back().capacity());
    }

    std::size_t remaining;
    std::deque<std::string> chunks;
};

// All pieces as one text, for callers that want to look at the whole file.
inline std::string joinChunks(const std::deque<std::string>& chunks)
{
    std::size_t size = 0;
    for (const std::string& chunk : chunks) size += chunk.size();
    std::string text;
    text.reserve(size);
    for (const std::string& chunk : chunks) text += chunk;
    return text;
}

}  // namespace Export
}  // namespace Io
