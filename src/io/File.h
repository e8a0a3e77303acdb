#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Io {

// Base of every file class: the name that is opened and quoted in messages.
class File {
public:
    explicit File(const char* fileName);
    virtual ~File() = default;

    std::string fileName;

    // Hands a regular file to `consume` in pieces of at most PieceSize bytes,
    // in order, until the end or until `consume` returns false. Throws as
    // readWholeFile does. For scans that need no copy of the whole file.
    static constexpr std::size_t PieceSize = std::size_t{1} << 20;
    static void readInPieces(const std::string& name,
                             const std::function<bool(const char* bytes, std::size_t count)>& consume);

protected:
    // Reads the whole file as bytes. A directory or a file that does not open
    // throws Io::bad_open; a read error before the end throws Io::exception.
    // Files of unknown size (pipes, devices) are read to the end in chunks.
    static void readWholeFile(const std::string& name, std::string& contents);
    static void readWholeFile(const std::string& name, std::vector<char>& contents);
};

}  // namespace Io
