#include "io/BinaryInFile.h"

#include <cstring>
#include <fstream>
#include <new>

#include "io/Exceptions.h"

namespace Io {

BinaryInFile::BinaryInFile(const char* name) : File(name)
{
    readWholeFile(fileName, bytes);
    fileSize = bytes.size();
}

BinaryInFile::BinaryInFile(const char* name, std::uint64_t limit) : File(name)
{
    std::uint64_t size = 0;
    if (regularFileSize(fileName, size)) {
        if (size < limit) {
            readWholeFile(fileName, bytes);
            fileSize = bytes.size();
            return;
        }
        // Gigabytes that could never be served whole: only the windows asked
        // for are read, and the open shows now whether the file can be read.
        std::ifstream in;
        openForReading(fileName, in);
        fileSize = size;
        holding = Holding::InFile;
        return;
    }

    // A pipe or a device is read once, here: an endless one ends at the
    // limit instead of where memory ends.
    std::ifstream in;
    openForReading(fileName, in);
    bool held = true;
    fileSize = readUnknownSize(in, bytes, limit, held);
    if (in.bad()) throw exception();
    if (!held) {
        // An input within the limit had to be served whole and cannot be;
        // one beyond it is judged by its size alone, and only a window of it
        // would need the bytes given back.
        if (fileSize <= limit) throw std::bad_alloc();
        holding = Holding::Lost;
    }
}

void BinaryInFile::readBytes(std::uint64_t offset, std::size_t count, char* destination) const
{
    if (count == 0) return;
    switch (holding) {
    case Holding::InMemory:
        std::memcpy(destination, bytes.data() + offset, count);
        return;
    case Holding::InFile:
        readRange(fileName, offset, count, destination);
        return;
    case Holding::Lost:
        throw std::bad_alloc();
    }
}

}  // namespace Io
