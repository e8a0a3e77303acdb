/*
 * Gives a fuzz target a uniquely named folder and the file operations it needs there. The
 * constructor makes the folder and keeps its path, from which the other methods build theirs.
 * Failures while creating, entering or writing abort the process, since a run without its files
 * would test nothing; failures during clean-up are ignored.
 */
#include "ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace QuarnelFuzz {

ScratchFolder::ScratchFolder(const std::string& purpose)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quarnel-fuzz-" + purpose + "-XXXXXX";
    // mkdtemp() replaces the trailing XXXXXX in place, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    folder = name.data();
}

ScratchFolder::~ScratchFolder()
{
    // rmdir() removes only an empty folder, so the files must go first.
    clear();
    rmdir(folder.c_str());
}

void ScratchFolder::enter() const
{
    if (chdir(folder.c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
}

void ScratchFolder::clear() const
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) return;
    // Names are collected first and unlinked after the listing is closed, so the folder does not
    // change while it is being read.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(listing);
    for (const std::string& name : names) unlink(pathOf(name).c_str());
}

void ScratchFolder::writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) const
{
    const int file = open(pathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) {
        std::perror("open");
        std::abort();
    }
    std::size_t written = 0;
    // write() may take fewer bytes than asked: if 60 of 100 are accepted, the next pass offers the
    // remaining 40 from offset 60. With size 0 the loop is skipped and the file is left empty.
    while (written < size) {
        const ssize_t step = write(file, data + written, size - written);
        if (step <= 0) {
            std::perror("write");
            std::abort();
        }
        written += static_cast<std::size_t>(step);
    }
    close(file);
}

void ScratchFolder::writeFile(const std::string& name, const std::string& contents) const
{
    writeFile(name, reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
}

std::string readWholeFile(const std::string& path)
{
    // Binary mode and stream buffer iterators keep every byte, including white space and line
    // ends. An unreadable file looks the same to the caller as an empty one.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace QuarnelFuzz
