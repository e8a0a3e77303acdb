#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ExportTestSupport.h"
#include "io/Exceptions.h"
#include "io/OutputFileStream.h"

namespace {

using ExportTest::readFile;
using ExportTest::ScratchFolder;
using ExportTest::writeFile;

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Until commit the old file is untouched and the new bytes lie in one
// `.NAME.XXXXXX` beside it; a stream given up without commit (a failure or
// an exception on the way) leaves nothing of itself.
TEST(OutputFileStream, ReplacesTheFileOnlyOnCommit)
{
    ScratchFolder folder;
    const std::string target = folder.file("image.hex");
    writeFile(target, "old");
    for (const bool commit : {false, true}) {
        {
            Io::OutputFileStream out(target);
            EXPECT_TRUE(out.replacesTarget());
            out.write("new", 3);
            const std::vector<std::string> names = namesIn(folder.file(""));
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(names[0].substr(0, 11), ".image.hex.");
            EXPECT_EQ(names[0].size(), 17u);
            EXPECT_EQ(readFile(target), "old");
            if (commit) out.commit();
        }
        EXPECT_EQ(readFile(target), commit ? "new" : "old");
        EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{"image.hex"});
    }
}

// The temporary file goes into the folder of the file finally written, so
// that the rename stays within one file system and the link stays a link.
TEST(OutputFileStream, WritesBesideTheFileALinkLeadsTo)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    writeFile(folder.file("real/target.bin"), "old");
    std::filesystem::create_symlink("real/target.bin", folder.file("link.bin"));
    {
        Io::OutputFileStream out(folder.file("link.bin"));
        out.write("new", 3);
        EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"link.bin", "real"}));
        EXPECT_EQ(namesIn(folder.file("real")).size(), 2u);
        out.commit();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.bin")));
    EXPECT_EQ(readFile(folder.file("real/target.bin")), "new");
    EXPECT_EQ(namesIn(folder.file("real")), std::vector<std::string>{"target.bin"});
}

// A name as long as a file name may be leaves no room for the temporary
// file's decoration; its name is shortened instead of failing the write.
TEST(OutputFileStream, WritesFilesWithTheLongestNames)
{
    ScratchFolder folder;
    const std::string target = folder.file(std::string(255, 'n'));
    writeFile(target, "old");
    Io::OutputFileStream out(target);
    EXPECT_TRUE(out.replacesTarget());
    out.write("new", 3);
    out.commit();
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(namesIn(folder.file("")).size(), 1u);
}

// What is not a regular file is written as it stands: a device, and a link
// in /proc to an open file (as /dev/stdout is), whose text names no file
// that could be replaced; the open file keeps its identity.
TEST(OutputFileStream, WritesOtherFilesInPlace)
{
    {
        Io::OutputFileStream out("/dev/null");
        EXPECT_FALSE(out.replacesTarget());
        out.write("x", 1);
        out.commit();
    }
    ScratchFolder folder;
    const std::string target = folder.file("open.txt");
    writeFile(target, "old");
    const int open = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(open, 0);
    struct stat before {}, after {};
    ASSERT_EQ(::fstat(open, &before), 0);
    {
        Io::OutputFileStream out("/proc/self/fd/" + std::to_string(open));
        EXPECT_FALSE(out.replacesTarget());
        out.write("new", 3);
        out.commit();
    }
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(readFile(target), "new");
    ::close(open);
}

TEST(OutputFileStream, RefusesWhatCannotBeWrittenWithoutCreatingAnything)
{
    ScratchFolder folder;
    EXPECT_THROW(Io::OutputFileStream(folder.file("")), Io::bad_open);
    EXPECT_THROW(Io::OutputFileStream(folder.file("missing/x.hex")), Io::bad_open);
    writeFile(folder.file("plain"), "x");
    EXPECT_THROW(Io::OutputFileStream(folder.file("plain/x.hex")), Io::bad_open);
    EXPECT_THROW(Io::OutputFileStream(folder.file("x.hex/")), Io::bad_open);
    std::filesystem::create_symlink("loop", folder.file("loop"));
    EXPECT_THROW(Io::OutputFileStream(folder.file("loop")), Io::bad_open);
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"loop", "plain"}));
}

}  // namespace
