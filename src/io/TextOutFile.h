#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "io/File.h"
#include "io/OutputFileStream.h"

namespace Io {

// A text file written piece by piece, in order; every line feed becomes
// CR LF. The file holds the new text only once commit() has returned: until
// then, and when the stream is given up without it (a failure half way), the
// old file stays exactly as it was (see OutputFileStream).
class TextOutStream {
public:
    explicit TextOutStream(const std::string& fileName);

    void write(const std::string& text);
    // A piece already brought to the file's line ends by encode(), which may
    // run on any thread: large files are encoded side by side, piece by piece.
    void writeEncoded(const char* bytes, std::size_t count) { out.write(bytes, count); }
    void commit() { out.commit(); }

    // `text` with every line feed made CR LF into `encoded`, which must hold
    // 2 * size characters; returns the number stored.
    static std::size_t encode(const char* text, std::size_t size, char* encoded);

private:
    OutputFileStream out;
    std::unique_ptr<char[]> slice;
};

// Writes a whole text file in one call; every line feed becomes CR LF.
class TextOutFile : public File {
public:
    explicit TextOutFile(const char* fileName);
    ~TextOutFile() override = default;

    // The strings are written in order with nothing between them. Throws
    // Io::bad_open when the file cannot be opened and Io::exception when
    // writing or closing fails.
    void writeLines(const std::deque<std::string>& lines);

    // Large texts are rendered and written in pieces of about this many
    // characters, so that no writer holds the whole file; smaller pieces only
    // cost time (tests use them to put piece boundaries everywhere).
    void setPieceSize(std::size_t characters) { pieceSize = characters == 0 ? 1 : characters; }
    std::size_t getPieceSize() const { return pieceSize; }

private:
    std::size_t pieceSize = std::size_t{1} << 18;
};

}  // namespace Io
