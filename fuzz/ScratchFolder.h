#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace QuarnelFuzz {

// A private folder under $TMPDIR (or /tmp) for the files one fuzz target
// reads and writes; removed with everything in it when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string pathOf(const std::string& name) const { return folder + "/" + name; }

    // Makes the folder the working folder. The fuzz build's file layer opens
    // relative names only, so a target reads and writes its files here.
    void enter() const;
    // Removes every file that a run left behind.
    void clear() const;
    void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    void writeFile(const std::string& name, const std::string& contents) const;

private:
    std::string folder;
};

// The whole contents of a file, or the empty text when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace QuarnelFuzz
