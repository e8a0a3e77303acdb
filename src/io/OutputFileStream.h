#pragma once

#include <cstddef>
#include <string>

namespace Io {

// The one way the output classes write a file. A regular file, or a name
// that does not exist yet, is written into a new temporary file
// `.NAME.XXXXXX` beside the file finally written (for a symbolic link, the
// file it resolves to), synced, and renamed over it by commit(): until then,
// and after any failure, the old file stays exactly as it was and the
// temporary file is removed. An existing file keeps its permission bits; a
// new one gets 0666 less the umask, as creating it directly would.
//
// Anything else (a device, a FIFO, /dev/stdout) is written in place, and so
// is a file mounted over another name, and a file in a folder where no
// temporary file may be created (no write permission there): such a write
// does replace the old contents as it goes.
//
// A directory, a file that is not writable, or a folder that does not exist
// throws Io::bad_open from the constructor; a failed write, sync, close or
// rename throws Io::exception, so a truncated file is never reported as
// written.
class OutputFileStream {
public:
    explicit OutputFileStream(const std::string& fileName);
    ~OutputFileStream();
    OutputFileStream(const OutputFileStream&) = delete;
    OutputFileStream& operator=(const OutputFileStream&) = delete;

    void write(const char* bytes, std::size_t count);
    // Makes the written bytes the file's contents. Without it the
    // destructor throws the temporary file away.
    void commit();

    // True while a temporary file stands in for the target.
    bool replacesTarget() const { return folder >= 0; }

private:
    // False where the file is to be written in place.
    bool openReplacement(const std::string& fileName);
    void openInPlace(const std::string& fileName);
    void discard();

    int descriptor = -1;
    int folder = -1;        // the target's folder while replacing
    int guardTicket = -1;
    std::string temporaryName;
    std::string targetName;  // in `folder`
};

}  // namespace Io
