#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ParallelTasks.h"

namespace Io {
namespace Export {

// Renders a file's text from blocks whose exact lengths are known before any
// character is written (a window of Intel HEX records, a stretch of
// S-records). Consecutive blocks are gathered into pieces of about
// PieceSize characters, and the pieces are filled side by side on several
// cores; each piece is one string, so the writer still hands the whole file
// over at once, in order.
//
// render(block, out) stores the block's characters from out on and returns
// the end of what it stored.
template <typename Render>
std::deque<std::string> renderTextBlocks(const std::vector<std::size_t>& blockChars, const Render& render)
{
    constexpr std::size_t PieceSize = std::size_t{2} << 20;
    struct Piece {
        std::size_t firstBlock;
        std::size_t endBlock;
        std::size_t chars;
    };
    std::vector<Piece> pieces;
    for (std::size_t block = 0; block < blockChars.size(); ++block) {
        if (pieces.empty() || pieces.back().chars >= PieceSize) pieces.push_back(Piece{block, block, 0});
        pieces.back().endBlock = block + 1;
        pieces.back().chars += blockChars[block];
    }

    std::deque<std::string> text(pieces.size());
    Platform::runParallelTasks(pieces.size(), [&](std::size_t index) {
        const Piece& piece = pieces[index];
        std::string& out = text[index];
        out.resize(piece.chars);
        char* at = &out[0];
        for (std::size_t block = piece.firstBlock; block < piece.endBlock; ++block) at = render(block, at);
        // A length computed apart from the rendering must match it exactly.
        if (at != out.data() + out.size()) throw std::logic_error("text block longer or shorter than planned");
    });
    return text;
}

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
