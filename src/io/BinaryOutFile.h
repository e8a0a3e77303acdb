#pragma once

#include <vector>

#include "io/File.h"

namespace Io {

// Writes a whole binary file in one call, byte for byte.
class BinaryOutFile : public File {
public:
    explicit BinaryOutFile(const char* fileName);
    ~BinaryOutFile() override = default;

    // Throws Io::bad_open when the file cannot be opened and Io::exception
    // when writing or closing fails.
    void writeBytes(const std::vector<char>& bytes);
};

}  // namespace Io
