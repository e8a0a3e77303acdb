#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "io/BinaryInFile.h"
#include "io/BinaryOutFile.h"
#include "io/Exceptions.h"
#include "io/TextInFile.h"
#include "io/TextOutFile.h"
#include "ReaderTestSupport.h"

namespace {

using ReaderTest::ScratchFile;

struct TextCase {
    std::string bytes;
    std::deque<std::string> lines;
};

TEST(TextInFile, SplitsLinesInWindowsTextMode)
{
    const TextCase cases[] = {
        {"", {}},
        {"A\r\nB", {"A", "B"}},
        {"A\n\n", {"A", ""}},
        {"A\n", {"A"}},
        {"\n", {""}},
        {"A\rB\r\n", {"A\rB"}},          // a lone CR stays in the line
        {"A\r", {"A\r"}},
        {"A\r\r\nB", {"A\r", "B"}},
        {"AB\nC\x1A" "D\nE\n", {"AB", "C"}},  // Ctrl-Z ends the text
        {"\x1A:00000001FF\n", {}},
        {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const TextCase& c : cases) {
        ScratchFile file(c.bytes);
        Io::TextInFile in(file.path.c_str());
        EXPECT_EQ(in.lines, c.lines) << "input of " << c.bytes.size() << " bytes";
        EXPECT_EQ(in.fileName, file.path);
    }
}

TEST(BinaryInFile, KeepsEveryByte)
{
    const std::string bytes("A\r\nB\x1A\0\xFF", 7);
    ScratchFile file(bytes);
    Io::BinaryInFile in(file.path.c_str());
    EXPECT_EQ(std::string(in.bytes.begin(), in.bytes.end()), bytes);

    ScratchFile empty("");
    EXPECT_TRUE(Io::BinaryInFile(empty.path.c_str()).bytes.empty());
}

TEST(FileLayer, UnopenableNamesThrowBadOpen)
{
    for (const char* name : {"no_such_dir/x.hex", ".", "/", "does_not_exist.bin"}) {
        EXPECT_THROW(Io::TextInFile{name}, Io::bad_open) << name;
        EXPECT_THROW(Io::BinaryInFile{name}, Io::bad_open) << name;
        if (std::string(name) == "does_not_exist.bin") continue;
        EXPECT_THROW(Io::TextOutFile(name).writeLines({"x"}), Io::bad_open) << name;
        EXPECT_THROW(Io::BinaryOutFile(name).writeBytes({'x'}), Io::bad_open) << name;
    }
    try {
        Io::TextInFile in("no_such_dir/x.hex");
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Could not open file");
    }
}

TEST(FileLayer, ReadsPipesAndDevicesToTheirEnd)
{
    EXPECT_TRUE(Io::TextInFile("/dev/null").lines.empty());
    EXPECT_TRUE(Io::BinaryInFile("/dev/null").bytes.empty());
}

TEST(FileLayer, ReadsAPipeOfUnknownSizeWhole)
{
    const std::string fifo = "file_layer_" + std::to_string(::getpid()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string contents;
    for (int i = 0; i < 20000; ++i) contents += "line " + std::to_string(i) + "\r\n";
    auto feed = [&] {
        std::ofstream out(fifo, std::ios::binary);
        out << contents;
    };

    std::thread writer(feed);
    Io::BinaryInFile binary(fifo.c_str());
    writer.join();
    EXPECT_EQ(std::string(binary.bytes.begin(), binary.bytes.end()), contents);

    writer = std::thread(feed);
    Io::TextInFile text(fifo.c_str());
    writer.join();
    ASSERT_EQ(text.lines.size(), 20000u);
    EXPECT_EQ(text.lines.back(), "line 19999");
    std::remove(fifo.c_str());
}

TEST(FileLayer, WriteErrorsThrow)
{
    // /dev/full accepts the open and fails every write.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full not available";
    EXPECT_THROW(Io::TextOutFile("/dev/full").writeLines({std::string(100000, 'x')}), Io::exception);
    EXPECT_THROW(Io::BinaryOutFile("/dev/full").writeBytes(std::vector<char>(100000, 'x')), Io::exception);
    EXPECT_NO_THROW(Io::BinaryOutFile("/dev/null").writeBytes({'x'}));
}

TEST(TextOutFile, WritesStringsUnchangedWithCrLf)
{
    ScratchFile file("old contents that must go");
    Io::TextOutFile out(file.path.c_str());
    out.writeLines({"ab", "cd\n"});
    EXPECT_EQ(file.read(), "abcd\r\n");
    out.writeLines({"x\n\ny", "\r\n"});
    EXPECT_EQ(file.read(), "x\r\n\r\ny\r\r\n");
    out.writeLines({});
    EXPECT_EQ(file.read(), "");
}

// Long texts are converted in slices: a line feed on either side of a slice
// end, or a text of line feeds only, must come out the same as in one go.
TEST(TextOutFile, ConvertsLongTextsWhateverWhereTheLineFeedsFall)
{
    const std::size_t slice = std::size_t{128} << 10;
    std::string text(3 * slice + 5, 'x');
    for (const std::size_t at : {std::size_t{0}, slice - 1, slice, 2 * slice + 1, 3 * slice + 4}) text[at] = '\n';
    std::string expected;
    for (const char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string feeds(slice + 3, '\n');
    std::string doubled;
    for (std::size_t i = 0; i < feeds.size(); ++i) doubled += "\r\n";

    ScratchFile file("");
    Io::TextOutFile out(file.path.c_str());
    out.writeLines({text, "", feeds});
    EXPECT_TRUE(file.read() == expected + doubled);
}

TEST(BinaryOutFile, WritesBytesUnchanged)
{
    ScratchFile file("old");
    Io::BinaryOutFile out(file.path.c_str());
    out.writeBytes({'\n', '\r', '\x1A', '\0'});
    EXPECT_EQ(file.read(), std::string("\n\r\x1A\0", 4));
    out.writeBytes({});
    EXPECT_EQ(file.read(), "");
}

}  // namespace
