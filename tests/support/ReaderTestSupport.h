#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "buffer/MemoryBuffer.h"

namespace ReaderTest {

// A file in the test's working folder, removed when the object goes.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& contents, const std::string& suffix = "")
        : path("reader_scratch_" + std::to_string(::getpid()) + "_" + std::to_string(nextNumber()) + suffix)
    {
        std::ofstream out(path, std::ios::binary);
        out << contents;
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string path;

private:
    static int nextNumber()
    {
        static int counter = 0;
        return counter++;
    }
};

// One row of a reader's table of cases: a file text, what reading it prints
// (with the file name as "F"), the valid bytes it gives and its execution
// start address.
struct ReaderCase {
    const char* name;
    std::string text;
    std::string output;
    std::map<std::uint64_t, unsigned> bytes;
    bool hasExecution;
    std::uint64_t execution;
};

// The valid bytes of an image by address.
inline std::map<std::uint64_t, unsigned> validBytes(const Buffer::MemoryBuffer& image)
{
    std::map<std::uint64_t, unsigned> bytes;
    const auto& elements = image.dataElementsRef();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].valid) bytes[image.getStartAddress() + i] = elements[i].data;
    }
    return bytes;
}

// Runs make() with standard output captured; returns what was printed.
template <typename Make>
std::string captured(Make make)
{
    testing::internal::CaptureStdout();
    make();
    return testing::internal::GetCapturedStdout();
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ReaderTest
