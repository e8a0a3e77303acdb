#pragma once

#include <string>
#include <vector>

namespace Io {

// Base of every file class: the name that is opened and quoted in messages.
class File {
public:
    explicit File(const char* fileName);
    virtual ~File() = default;

    std::string fileName;

protected:
    // Reads the whole file as bytes. A directory or a file that does not open
    // throws Io::bad_open; a read error before the end throws Io::exception.
    // Files of unknown size (pipes, devices) are read to the end in chunks.
    static void readWholeFile(const std::string& name, std::string& contents);
    static void readWholeFile(const std::string& name, std::vector<char>& contents);
};

}  // namespace Io
