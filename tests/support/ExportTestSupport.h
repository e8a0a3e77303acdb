#pragma once

// Helpers shared by the writer tests: scratch files, captured console output,
// random images and the independent tools that read our files back.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "support/CoutCapture.h"
#include "support/ScratchFolder.h"

namespace ExportTest {

using QuarnelTest::CoutCapture;

using QuarnelTest::ScratchFolder;

inline std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every CR LF of a file we wrote back to a line feed; fails on a lone one.
inline std::string withoutCarriageReturns(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone carriage return at " << i;
            continue;
        }
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at " << i;
        }
        text += bytes[i];
    }
    return text;
}

// A buffer of valid bytes at `start`.
inline Buffer::MemoryBuffer bufferOf(std::uint64_t start, const std::vector<std::uint8_t>& bytes)
{
    Buffer::MemoryBuffer buffer(start, bytes.size());
    std::vector<Buffer::DataElement> pattern;
    pattern.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) pattern.emplace_back(byte, 0, 1);
    if (!pattern.empty()) buffer.fillMemory(pattern, start);
    return buffer;
}

// The writers refer to the buffers they are given until they have written
// the file; a test that makes its buffers on the spot keeps them here, for
// as long as this lives.
class KeptBuffers {
public:
    const Buffer::MemoryBuffer& operator()(Buffer::MemoryBuffer buffer)
    {
        buffers.push_back(std::move(buffer));
        return buffers.back();
    }

private:
    std::deque<Buffer::MemoryBuffer> buffers;
};

// A file rendered in pieces, as one text.
inline std::string joinChunks(const std::deque<std::string>& chunks)
{
    std::size_t size = 0;
    for (const std::string& chunk : chunks) size += chunk.size();
    std::string text;
    text.reserve(size);
    for (const std::string& chunk : chunks) text += chunk;
    return text;
}

inline std::vector<std::uint8_t> randomBytes(std::size_t count, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& value : bytes) value = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

inline std::string asString(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Runs a shell command; its exit code (0 on success).
inline int run(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Standard output of a shell command.
inline std::string capture(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    pclose(pipe);
    return output;
}

inline std::string hexNumber(std::uint64_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

}  // namespace ExportTest
