/*
 * Reads version data from program files, using the running test program as the good example and
 * files without a block, a cut-off copy and a null path as the bad ones. Callers ask for the size
 * first, fetch the block into a buffer of that size, then query values in it by path. Looking up
 * program names on PATH is checked separately.
 */
#include "platform/VersionInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

// This test program is linked with the build's version block, as the tool is.
std::string ownProgram() { return "/proc/self/exe"; }

// Returns an empty vector both when the file has no block and when fetching it fails, so one
// empty() check covers both.
std::vector<unsigned char> readBlock(const std::string& path)
{
    const std::uint32_t size = Platform::getFileVersionInfoSize(path.c_str());
    std::vector<unsigned char> block(size);
    if (size == 0 || !Platform::getFileVersionInfo(path.c_str(), size, block.data())) block.clear();
    return block;
}

TEST(VersionInfo, ReadsTheBlockOfItsOwnProgramFile)
{
    const std::vector<unsigned char> block = readBlock(ownProgram());
    ASSERT_FALSE(block.empty());

    const void* value = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(Platform::verQueryValue(block.data(), "\\", &value, &length));
    Platform::FixedFileInfo fixed;
    // Copied into a real object, so the code needn't rely on the alignment of the address it was
    // given.
    std::memcpy(&fixed, value, sizeof fixed);
    // The high 16 bits hold 1 and the low 16 bits hold 37, so the value is 0x10025.
    EXPECT_EQ(fixed.fileVersionMS, (1u << 16) | 37u);
    EXPECT_EQ(fixed.fileVersionLS, 0u);

    ASSERT_TRUE(Platform::verQueryValue(block.data(), "\\StringFileInfo\\040904b0\\OriginalFilename", &value,
                                        &length));
    EXPECT_STREQ(static_cast<const char*>(value), "CmdQuarnel");
    ASSERT_TRUE(Platform::verQueryValue(block.data(), "\\StringFileInfo\\040904b0\\LegalCopyright", &value,
                                        &length));
    EXPECT_STREQ(static_cast<const char*>(value), "Copyright (C) 2026 the CmdQuarnel developers");

    // First a missing key in a table that exists, then a known key in a table that doesn't.
    EXPECT_FALSE(Platform::verQueryValue(block.data(), "\\StringFileInfo\\040904b0\\NoSuchKey", &value, &length));
    EXPECT_FALSE(Platform::verQueryValue(block.data(), "\\StringFileInfo\\04090000\\OriginalFilename", &value,
                                         &length));
}

TEST(VersionInfo, FilesWithoutTheBlockHaveNone)
{
    const char* paths[] = {"/bin/sh", "/etc/passwd", "/nonexistent/program", "/", ""};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Platform::getFileVersionInfoSize(path), 0u);
    }
    EXPECT_EQ(Platform::getFileVersionInfoSize(nullptr), 0u);
}

TEST(VersionInfo, TruncatedProgramFileIsRefusedQuietly)
{
    std::ifstream in(ownProgram(), std::ios::binary);
    std::vector<char> head(4096);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const QuarnelTest::ScratchFolder scratch;
    const std::string path = scratch.file("truncated-program");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // size is asked for. gcount() limits the copy to what was really read.
    std::ofstream(path, std::ios::binary).write(head.data(), in.gcount());
    EXPECT_EQ(Platform::getFileVersionInfoSize(path.c_str()), 0u);
}

TEST(VersionInfo, BareNamesAreLookedUpOnPath)
{
    // A name with a slash comes back unchanged without a search, while a bare name that isn't
    // found gives an empty string.
    EXPECT_EQ(Platform::findProgramFile("./x"), "./x");
    EXPECT_EQ(Platform::findProgramFile(""), "");
    const std::string sh = Platform::findProgramFile("sh");
    EXPECT_FALSE(sh.empty());
    EXPECT_NE(sh.find("/sh"), std::string::npos);
    EXPECT_EQ(Platform::findProgramFile("surely-no-such-program-here"), "");
}

}  // namespace
