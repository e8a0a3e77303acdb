#pragma once

#include <cstdint>
#include <string>

#include "buffer/MemoryBuffer.h"

namespace Io {
namespace Import {

// Writes a finished message text to standard output in one piece and flushes.
void printReaderMessage(const std::string& text);

// The four lines that describe a reader after each refusal.
std::string informationBlock(const char* className, std::uint64_t dataLength, std::uint64_t minAddress,
                             std::uint64_t maxAddress);

// "file: <name><tail>" as one line.
void printFileMessage(const std::string& fileName, const std::string& tail);

// A fresh image of a window. When the memory image refuses the window, the
// refusal is reported exactly as if a full element list had been applied to
// the refused image, but no such list is ever allocated; `built` says whether
// the image may be filled.
Buffer::MemoryBuffer makeWindowImage(std::uint64_t startAddress, std::uint64_t dataLength, bool& built);

}  // namespace Import
}  // namespace Io
