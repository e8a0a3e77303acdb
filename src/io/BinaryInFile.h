#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/File.h"

namespace Io {

// A file read whole, byte for byte, when constructed.
class BinaryInFile : public File {
public:
    explicit BinaryInFile(const char* fileName);
    ~BinaryInFile() override = default;

    std::vector<char> bytes;

protected:
    // For a reader that serves no more than `limit` bytes of a file. A regular
    // file of `limit` bytes or more is measured but not read: its bytes stay
    // in the file and are read window by window. An input of unknown size is
    // read until it has passed `limit` bytes, of which the first `limit` are
    // held. Throws as the plain constructor.
    BinaryInFile(const char* fileName, std::uint64_t limit);

    // Copies count bytes from offset on (within the bytes served) into
    // destination, from `bytes` or from the file. Where an input of unknown
    // size could not be held, throws std::bad_alloc: storage ran out for it.
    void readBytes(std::uint64_t offset, std::size_t count, char* destination) const;
    // Whether the bytes are in `bytes`, so that readBytes is a plain copy.
    bool bytesInMemory() const { return holding == Holding::InMemory; }

    // The size of the file; for an input of unknown size that passed the
    // limit, limit + 1.
    std::uint64_t fileSize = 0;

private:
    enum class Holding { InMemory, InFile, Lost };
    Holding holding = Holding::InMemory;
};

}  // namespace Io
