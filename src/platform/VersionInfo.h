#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// The build embeds a version block (file version and a string table) in a
// section of the executable. These functions play the parts of the Windows
// version-information calls: ask for the block's size, read it, then query
// sub-blocks by the same paths ("\\" for the fixed record,
// "\\StringFileInfo\\040904b0\\Key" for a string).

struct FixedFileInfo {
    std::uint32_t fileVersionMS = 0;     // major << 16 | minor
    std::uint32_t fileVersionLS = 0;     // build << 16 | revision
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
};

// Name of the section that carries the block.
constexpr const char* VersionSectionName = ".quarnel_version";

// Size a caller must allocate for the block of the program file `path`
// (a bare name is looked up on PATH as the shell does); 0 when it has none.
// Only a regular file is read: a FIFO or device never is, and has no block.
std::uint32_t getFileVersionInfoSize(const char* path);

// Fills `block` (of `size` bytes, as given by getFileVersionInfoSize).
bool getFileVersionInfo(const char* path, std::uint32_t size, void* block);

// Points `value` at the sub-block inside `block`: the FixedFileInfo record for
// "\\", a zero-terminated string for a string-table path. False when absent.
bool verQueryValue(const void* block, const std::string& subBlock, const void** value,
                   std::uint32_t* length);

// The file the program name refers to: itself when it holds a '/', else the
// first executable regular file of that name on PATH; empty when none.
std::string findProgramFile(const std::string& name);

}  // namespace Platform
