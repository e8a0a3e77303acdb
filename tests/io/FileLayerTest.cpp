/*
 * Feeds scratch files, pipes and devices to the Io readers and writers and compares the bytes,
 * lines and exceptions that come back. Readers read or measure their input in the constructor, so
 * a test builds one and looks at its members, while each write call of a writer replaces the whole
 * file. Opening one end of a named pipe waits for the other, so these tests write from a second
 * thread and join it before they go on. Where a reader may stop early, SIGPIPE is ignored for the
 * duration and then restored.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "io/BinaryInFile.h"
#include "io/BinaryOutFile.h"
#include "io/Exceptions.h"
#include "io/TextInFile.h"
#include "io/TextOutFile.h"
#include "support/ReaderTestSupport.h"

namespace {

using ReaderTest::ScratchFile;

struct TextCase {
    std::string bytes;
    // The same container type as the reader's lines, since == does not compare different
    // containers.
    std::deque<std::string> lines;
};

TEST(TextInFile, SplitsLinesInWindowsTextMode)
{
    // A line feed ends a line rather than starting one, so "A\n" is one line and "A\n\n" is two.
    // The literal is split after \x1A because a following D would be read as part of the hex
    // escape. The explicit length of 5 keeps the zero byte and what follows it.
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
        // The message gives the size because the inputs contain control characters.
        EXPECT_EQ(in.lines, c.lines) << "input of " << c.bytes.size() << " bytes";
        EXPECT_EQ(in.fileName, file.path);
    }
}

TEST(BinaryInFile, KeepsEveryByte)
{
    // The length is needed: without it the string would end at the zero byte, after five
    // characters.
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
        // Braces matter here: with parentheses the statement would declare a variable called name
        // instead of opening the file.
        EXPECT_THROW(Io::TextInFile{name}, Io::bad_open) << name;
        EXPECT_THROW(Io::BinaryInFile{name}, Io::bad_open) << name;
        // A writer may create this file, so there is no failure to expect and nothing should be
        // left behind.
        if (std::string(name) == "does_not_exist.bin") continue;
        EXPECT_THROW(Io::TextOutFile(name).writeLines({"x"}), Io::bad_open) << name;
        EXPECT_THROW(Io::BinaryOutFile(name).writeBytes({'x'}), Io::bad_open) << name;
    }
    // The loop above already checks that this name throws; this part checks the text, caught
    // through the standard base class.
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
    // The process id keeps test programs that run at the same time in one folder from sharing a
    // pipe.
    const std::string fifo = "file_layer_" + std::to_string(::getpid()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string contents;
    // About 229,000 bytes, more than the 64 KiB that a Linux pipe holds by default, so the reader
    // has to go on reading while the writer refills the pipe.
    for (int i = 0; i < 20000; ++i) contents += "line " + std::to_string(i) + "\r\n";
    auto feed = [&] {
        std::ofstream out(fifo, std::ios::binary);
        out << contents;
    };

    std::thread writer(feed);
    Io::BinaryInFile binary(fifo.c_str());
    writer.join();
    EXPECT_EQ(std::string(binary.bytes.begin(), binary.bytes.end()), contents);

    // The first reader drained the pipe, so the text reader needs a writer of its own.
    writer = std::thread(feed);
    Io::TextInFile text(fifo.c_str());
    writer.join();
    ASSERT_EQ(text.lines.size(), 20000u);
    EXPECT_EQ(text.lines.back(), "line 19999");
    std::remove(fifo.c_str());
}

// An input of unknown size ends one byte past its limit, with the bytes up
// to the limit held; the same routine reads pipes to their end otherwise.
TEST(FileLayer, InputsOfUnknownSizeEndPastTheirLimit)
{
    struct Case {
        std::size_t inputBytes;
        std::uint64_t limit;
        std::uint64_t seen;
    };
    // The count seen is the smaller of the input size and limit + 1. So 10 bytes under a limit of
    // 10 count as 10, while 11 bytes and 5000000 bytes both count as 11, which tells the caller
    // only that the limit was passed.
    const Case cases[] = {{0, 10, 0}, {9, 10, 9}, {10, 10, 10}, {11, 10, 11}, {5000000, 10, 11},
                          {3000000, 2500000, 2500001}, {3000000, 3000000, 3000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inputBytes) + " bytes, limit " + std::to_string(c.limit));
        std::string input(c.inputBytes, '\0');
        // The added i / 251 keeps the pattern from repeating every 256 bytes, so a block that is
        // lost, doubled or misplaced shows up.
        for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<char>(i * 7 + i / 251);
        std::istringstream stream(input);
        std::vector<char> held{'p', 'q'};  // what was there stays in front
        bool wasHeld = false;
        EXPECT_EQ(Io::File::readUnknownSize(stream, held, c.limit, wasHeld), c.seen);
        EXPECT_TRUE(wasHeld);
        const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(c.seen, c.limit));
        // A plain truth check, so that a failure does not print megabytes of data.
        EXPECT_TRUE(std::string(held.begin(), held.end()) == "pq" + input.substr(0, kept));
        EXPECT_FALSE(stream.bad());
    }
}

// A reader that serves at most `limit` bytes: the first `limit` bytes of the
// file, whether it holds them or reads them from the file window by window.
class LimitedReader : public Io::BinaryInFile {
public:
    LimitedReader(const std::string& name, std::uint64_t limit) : BinaryInFile(name.c_str(), limit) {}
    std::string window(std::uint64_t offset, std::size_t count) const
    {
        std::string bytesRead(count, '\0');
        // With a count of 0 this points at the string's terminator, which is a valid address, and
        // nothing is to be written there.
        readBytes(offset, count, &bytesRead[0]);
        return bytesRead;
    }
    using BinaryInFile::bytesInMemory;
    using BinaryInFile::fileSize;
};

TEST(BinaryInFile, FilesBeyondTheLimitAreMeasuredNotRead)
{
    std::string contents(40, '\0');
    // The bytes run from 'A' to 'h' without repeating, so the content of a window proves its
    // offset.
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>('A' + i);
    ScratchFile file(contents);

    LimitedReader small(file.path, 41);
    EXPECT_TRUE(small.bytesInMemory());
    EXPECT_EQ(small.fileSize, 40u);
    EXPECT_EQ(small.window(38, 2), contents.substr(38));

    // A regular file is held only if it is smaller than the limit: 40 bytes are held under 41 but
    // not under 40. A pipe of exactly the limit is held, as the next test shows.
    for (const std::uint64_t limit : {std::uint64_t{40}, std::uint64_t{16}}) {
        LimitedReader large(file.path, limit);
        EXPECT_FALSE(large.bytesInMemory());
        EXPECT_TRUE(large.bytes.empty());
        EXPECT_EQ(large.fileSize, 40u);
        EXPECT_EQ(large.window(0, 3), "ABC");
        // This window ends exactly at byte 40, the end of the file. The one from 38 below would
        // need byte 40 itself, which does not exist.
        EXPECT_EQ(large.window(37, 3), contents.substr(37));
        EXPECT_EQ(large.window(5, 0), "");
        // A file that shrank since it was measured is a read error.
        EXPECT_THROW(large.window(38, 3), Io::exception);
    }
    EXPECT_THROW(LimitedReader("no_such_folder/x.bin", 1), Io::bad_open);
    EXPECT_THROW(LimitedReader(".", 1), Io::bad_open);
}

TEST(BinaryInFile, APipeIsReadUntilItPassesTheLimit)
{
    const std::string fifo = "binary_limit_" + std::to_string(::getpid()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string contents(3000000, 'z');
    // The writer of a pipe that is not read to its end meets a closed pipe.
    struct sigaction ignore = {}, previous = {};
    // By default the signal would end the whole test program. Ignored, it becomes a failed write
    // that just stops the stream.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    struct Case {
        std::uint64_t limit;
        std::uint64_t size;
    };
    // Under a limit of 100 the size is 101, the point where reading stopped and not the length of
    // the pipe's data.
    for (const Case c : {Case{100, 101}, Case{3000000, 3000000}, Case{5000000, 3000000}}) {
        SCOPED_TRACE(c.limit);
        // The writer gives up once the reader stops reading.
        std::thread writer([&] {
            std::ofstream out(fifo, std::ios::binary);
            out << contents;
        });
        LimitedReader pipe(fifo, c.limit);
        EXPECT_TRUE(pipe.bytesInMemory());
        EXPECT_EQ(pipe.fileSize, c.size);
        EXPECT_EQ(pipe.bytes.size(), std::min(c.limit, c.size));
        EXPECT_EQ(pipe.window(c.size - 2 < c.limit ? c.size - 2 : 0, 2), "zz");
        // The reader object still exists here, so a reader that stopped early must already have
        // closed its end; otherwise the writer would wait on a full pipe and the join would never
        // return.
        writer.join();
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    std::remove(fifo.c_str());
}

// The read of a whole input from anywhere (the script): a regular file by
// its size whatever the limit, pipes and devices to their end, but no
// further than the limit.
TEST(FileLayer, WholeFileUpToALimit)
{
    std::string contents;
    const std::string bytes("A\r\nB\x1A\0\xFF", 7);
    ScratchFile file(bytes);
    EXPECT_TRUE(Io::File::readWholeFileUpTo(file.path, contents, 100));
    EXPECT_EQ(contents, bytes);
    // Seven bytes under a limit of 3 are still read whole, because the limit does not apply to a
    // regular file.
    EXPECT_TRUE(Io::File::readWholeFileUpTo(file.path, contents, 3));
    EXPECT_EQ(contents, bytes);
    ScratchFile empty("");
    EXPECT_TRUE(Io::File::readWholeFileUpTo(empty.path, contents, 100));
    // The string still held the earlier bytes, so this shows that a read replaces the contents and
    // does not append.
    EXPECT_EQ(contents, "");

    EXPECT_TRUE(Io::File::readWholeFileUpTo("/dev/null", contents, 100));
    EXPECT_EQ(contents, "");
    // This device never ends, so only the limit can stop the read.
    EXPECT_FALSE(Io::File::readWholeFileUpTo("/dev/zero", contents, 100000));

    for (const char* name : {"no_such_dir/x.qs", ".", "/", "does_not_exist.qs"}) {
        EXPECT_FALSE(Io::File::readWholeFileUpTo(name, contents, 100)) << name;
    }

    const std::string fifo = "whole_up_to_" + std::to_string(::getpid()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const std::string piped(300000, 'p');
    // The limit itself is allowed: 300000 bytes pass under 300000 and are refused under 299999.
    for (const std::uint64_t limit : {std::uint64_t{300000}, std::uint64_t{299999}}) {
        SCOPED_TRACE(limit);
        std::thread writer([&] {
            std::ofstream out(fifo, std::ios::binary);
            out << piped;
        });
        const bool read = Io::File::readWholeFileUpTo(fifo, contents, limit);
        writer.join();
        EXPECT_EQ(read, limit == piped.size());
        if (read) {
            EXPECT_EQ(contents, piped);
        }
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    std::remove(fifo.c_str());
}

TEST(FileLayer, WriteErrorsThrow)
{
    // /dev/full accepts the open and fails every write.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full not available";
    EXPECT_THROW(Io::TextOutFile("/dev/full").writeLines({std::string(100000, 'x')}), Io::exception);
    EXPECT_THROW(Io::BinaryOutFile("/dev/full").writeBytes(std::vector<char>(100000, 'x')), Io::exception);
    // Writing to a device is accepted as such, so the exceptions above come from the failed
    // writes.
    EXPECT_NO_THROW(Io::BinaryOutFile("/dev/null").writeBytes({'x'}));
}

TEST(TextOutFile, WritesStringsUnchangedWithCrLf)
{
    ScratchFile file("old contents that must go");
    Io::TextOutFile out(file.path.c_str());
    // No line end is added between or after the strings; only a line feed inside a string becomes
    // CR LF.
    out.writeLines({"ab", "cd\n"});
    EXPECT_EQ(file.read(), "abcd\r\n");
    // A CR already in the text is kept and the line feed still gets its own, so "\r\n" is written
    // as "\r\r\n".
    out.writeLines({"x\n\ny", "\r\n"});
    EXPECT_EQ(file.read(), "x\r\n\r\ny\r\r\n");
    // An empty list still empties the file.
    out.writeLines({});
    EXPECT_EQ(file.read(), "");
}

// Long texts are converted in slices: a line feed on either side of a slice
// end, or a text of line feeds only, must come out the same as in one go.
TEST(TextOutFile, ConvertsLongTextsWhateverWhereTheLineFeedsFall)
{
    const std::size_t slice = std::size_t{128} << 10;
    std::string text(3 * slice + 5, 'x');
    // Line feeds stand on the first byte, the last byte of the first slice, the first byte of the
    // second, one byte into the third, and the last byte of the text.
    for (const std::size_t at : {std::size_t{0}, slice - 1, slice, 2 * slice + 1, 3 * slice + 4}) text[at] = '\n';
    std::string expected;
    for (const char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The worst case for growth: each byte becomes two, so the output of a slice is twice as long
    // as the slice.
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
    // These are the bytes that text mode would treat specially, so a conversion would show in the
    // file.
    out.writeBytes({'\n', '\r', '\x1A', '\0'});
    EXPECT_EQ(file.read(), std::string("\n\r\x1A\0", 4));
    out.writeBytes({});
    EXPECT_EQ(file.read(), "");
}

}  // namespace
