#pragma once

#include <vector>

#include "io/File.h"

namespace Io {

// A file read whole, byte for byte, when constructed.
class BinaryInFile : public File {
public:
    explicit BinaryInFile(const char* fileName);
    ~BinaryInFile() override = default;

    std::vector<char> bytes;
};

}  // namespace Io
