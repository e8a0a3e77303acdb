#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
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

    // Reads an input of unknown size (a pipe, a device) from `in` to its end,
    // but never beyond limit + 1 bytes, so that an endless one (/dev/zero)
    // ends; the first `limit` of them are appended to `contents`. Returns the
    // number of bytes read, where limit + 1 says "more than limit". Where
    // storage for them runs out, what was held is given back and the rest is
    // only counted: `held` is then false and `contents` empty, and the caller
    // decides (an input beyond its limit is refused anyway). The stream's
    // state tells of read errors.
    static std::uint64_t readUnknownSize(std::istream& in, std::string& contents, std::uint64_t limit, bool& held);
    static std::uint64_t readUnknownSize(std::istream& in, std::vector<char>& contents, std::uint64_t limit,
                                         bool& held);

    // Reads a whole file as bytes for a caller that takes it from anywhere
    // (the script). A regular file is read by its size, whatever that is;
    // what it holds beyond (it may have grown since), and any other input to
    // its end, only while the whole stays within `limit` bytes, so that an
    // endless device ends. False where it passes them, or the file is a
    // directory, does not open or fails to read; contents are then
    // unspecified. Throws std::bad_alloc where storage for them runs out.
    static bool readWholeFileUpTo(const std::string& name, std::string& contents, std::uint64_t limit);

protected:
    // Reads the whole file as bytes. A directory or a file that does not open
    // throws Io::bad_open; a read error before the end throws Io::exception.
    // Files of unknown size (pipes, devices) are read to the end in chunks.
    static void readWholeFile(const std::string& name, std::string& contents);
    static void readWholeFile(const std::string& name, std::vector<char>& contents);

    // Opens a file for reading as bytes; throws as readWholeFile does.
    static void openForReading(const std::string& name, std::ifstream& in);
    // The size of a regular file; false for anything else, whose size is
    // unknown until it has been read.
    static bool regularFileSize(const std::string& name, std::uint64_t& size);
    // Reads count bytes at offset of a regular file into destination; throws
    // as readWholeFile does, and Io::exception where the file holds fewer.
    static void readRange(const std::string& name, std::uint64_t offset, std::size_t count, char* destination);
};

}  // namespace Io
