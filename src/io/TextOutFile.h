#pragma once

#include <deque>
#include <string>

#include "io/File.h"

namespace Io {

// Writes a whole text file in one call; every line feed becomes CR LF.
class TextOutFile : public File {
public:
    explicit TextOutFile(const char* fileName);
    ~TextOutFile() override = default;

    // The strings are written in order with nothing between them. Throws
    // Io::bad_open when the file cannot be opened and Io::exception when
    // writing or closing fails.
    void writeLines(const std::deque<std::string>& lines);
};

}  // namespace Io
