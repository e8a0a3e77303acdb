#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/TextOutFile.h"
#include "platform/ParallelTasks.h"

namespace Io {
namespace Export {

// A file's text is rendered from blocks whose exact lengths are known before
// any character is written (a window of Intel HEX records, a stretch of
// S-records). Consecutive blocks are gathered into pieces, and the pieces are
// filled side by side on several cores.
//
// render(block, out, values) stores the block's characters from out on and
// returns the end of what it stored; `values` is room for the block's byte
// values that lives as long as the piece, so that it is not made anew for
// every block.

// The blocks of one piece, [firstBlock, endBlock), and their characters.
struct TextPiece {
    std::size_t firstBlock;
    std::size_t endBlock;
    std::size_t chars;
};

// Consecutive blocks gathered into pieces of at least `pieceSize` characters
// (the last may hold fewer); a block is never cut.
inline std::vector<TextPiece> planTextPieces(const std::vector<std::size_t>& blockChars, std::size_t pieceSize)
{
    std::vector<TextPiece> pieces;
    for (std::size_t block = 0; block < blockChars.size(); ++block) {
        if (pieces.empty() || pieces.back().chars >= pieceSize) pieces.push_back(TextPiece{block, block, 0});
        pieces.back().endBlock = block + 1;
        pieces.back().chars += blockChars[block];
    }
    return pieces;
}

// One piece into `out`, which holds piece.chars characters.
template <typename Render>
void renderTextPiece(const TextPiece& piece, const Render& render, char* out, std::vector<std::uint8_t>& values)
{
    char* at = out;
    for (std::size_t block = piece.firstBlock; block < piece.endBlock; ++block) at = render(block, at, values);
    // A length computed apart from the rendering must match it exactly.
    if (at != out + piece.chars) throw std::logic_error("text block longer or shorter than planned");
}

// The whole text at once, a string a piece, for callers that look at it.
template <typename Render>
std::deque<std::string> renderTextBlocks(const std::vector<std::size_t>& blockChars, const Render& render,
                                         std::size_t pieceSize)
{
    const std::vector<TextPiece> pieces = planTextPieces(blockChars, pieceSize);
    std::deque<std::string> text(pieces.size());
    Platform::runParallelTasks(pieces.size(), [&](std::size_t index) {
        std::vector<std::uint8_t> values;
        text[index].resize(pieces[index].chars);
        renderTextPiece(pieces[index], render, &text[index][0], values);
    });
    return text;
}

// The text written to `out` as it is rendered: a few pieces at a time are
// rendered and brought to the file's line ends side by side, then written in
// order, so that a file of any size holds no more than those pieces in
// memory. Their room is used again for the next few. It is all made here, on
// the calling thread: a helper thread that allocated would open an arena of
// its own, address space that a limited process may not have.
template <typename Render>
void writeTextBlocks(Io::TextOutStream& out, const std::vector<std::size_t>& blockChars, const Render& render,
                     std::size_t pieceSize)
{
    // One piece for each core that renders: more would only be held longer.
    constexpr std::size_t PiecesInFlight = 8;
    struct Room {
        std::unique_ptr<char[]> text;
        std::unique_ptr<char[]> encoded;  // a text of line feeds only doubles
        std::size_t chars = 0;
        std::size_t encodedSize = 0;
        std::vector<std::uint8_t> values;
    };
    const std::vector<TextPiece> pieces = planTextPieces(blockChars, pieceSize);
    const std::size_t largestBlock = blockChars.empty() ? 0 : *std::max_element(blockChars.begin(), blockChars.end());
    std::vector<Room> rooms(std::min(PiecesInFlight, pieces.size()));
    // Every byte value of a block takes two characters or more.
    for (Room& room : rooms) room.values.reserve(largestBlock / 2);
    for (std::size_t first = 0; first < pieces.size(); first += rooms.size()) {
        const std::size_t count = std::min(rooms.size(), pieces.size() - first);
        for (std::size_t index = 0; index < count; ++index) {
            Room& room = rooms[index];
            const std::size_t chars = pieces[first + index].chars;
            if (room.chars >= chars) continue;
            room.text.reset();
            room.encoded.reset();
            room.text.reset(new char[chars]);
            room.encoded.reset(new char[2 * chars]);
            room.chars = chars;
        }
        Platform::runParallelTasks(count, [&](std::size_t index) {
            const TextPiece& piece = pieces[first + index];
            Room& room = rooms[index];
            renderTextPiece(piece, render, room.text.get(), room.values);
            room.encodedSize = Io::TextOutStream::encode(room.text.get(), piece.chars, room.encoded.get());
        });
        for (std::size_t index = 0; index < count; ++index) {
            out.writeEncoded(rooms[index].encoded.get(), rooms[index].encodedSize);
        }
    }
}

}  // namespace Export
}  // namespace Io
