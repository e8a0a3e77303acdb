#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "io/File.h"

namespace Io {

// Watches the bytes of a file as they are read, for a caller that decides
// about the file while a reader reads it (format detection).
class TextWatch {
public:
    // The next bytes read, in order; false: no more are needed.
    virtual bool see(const char* bytes, std::size_t count) = 0;
    // Whether the reader's result counts.
    virtual bool accepts() const = 0;
    virtual ~TextWatch() = default;
};

// A text file read whole into lines when constructed (Windows text mode:
// CR LF is one line end, Ctrl-Z ends the text).
class TextInFile : public File {
public:
    explicit TextInFile(const char* fileName);
    ~TextInFile() override = default;

    // The decoded text of a file, before it is split into lines.
    static std::string readText(const std::string& fileName);

    // Hands the text of a file to `consume` in blocks of whole lines, in
    // order, each of about blockSize bytes (more where one line is longer):
    // every block but the last ends with a line feed. The text ends at the
    // first Ctrl-Z; the carriage return of a CR LF is still in the block
    // (TextLines in its FileForm leaves it out of the line). Only one block
    // is held at a time, so a file of any size costs a block. Reading stops
    // early where `consume` returns false. Returns whether there was any
    // text. Throws as readWholeFile does. A watch sees every byte read
    // before it is cut into lines; once it wants no more, reading stops.
    static bool readLineBlocks(const std::string& fileName, std::size_t blockSize,
                               const std::function<bool(std::string_view block)>& consume,
                               TextWatch* watch = nullptr);

    std::deque<std::string> lines;

protected:
    // For the record readers, which read their file with readLineBlocks.
    struct ReadInBlocks {};
    TextInFile(const char* fileName, ReadInBlocks) : File(fileName) {}
};

}  // namespace Io
