#include <gtest/gtest.h>

#include <string>

#include "io/File.h"
#include "io/import/GenericInFile.h"
#include "platform/TextMode.h"
#include "support/ReaderTestSupport.h"

namespace {

using Io::Import::GenericInFile;
using ReaderTest::ScratchFile;

// The rule as stated, on the decoded text: the first character of every
// line, the last Intel HEX or S-record line deciding; the lines of only
// blanks, tabs and carriage returns at the end do not count.
GenericInFile::InputFormat formatOfDecodedText(std::string text)
{
    Platform::decodeTextMode(text);
    const std::size_t lastContent = text.find_last_not_of(" \t\r\n");
    const std::size_t lastLineFeed = lastContent == std::string::npos ? std::string::npos : text.find('\n', lastContent);
    text.resize(lastContent == std::string::npos ? 0 : lastLineFeed == std::string::npos ? text.size() : lastLineFeed);
    GenericInFile::InputFormat format = GenericInFile::RawBinary;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const char c = text[lineStart];
        if (c == ':') {
            format = GenericInFile::IntelHex;
        } else if (c == 'S') {
            format = GenericInFile::MotorolaS;
        } else if (c != '\n' && c != '/' && c != '\0') {
            return GenericInFile::RawBinary;
        }
        const std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + 1;
    }
    return format;
}

// An end record and a comment line that ends so that the next line starts
// `offset` bytes before the end of the first piece the file is read in.
std::string voteAndLeadUpTo(std::size_t offset)
{
    const std::string vote = ":00000001FF\n";
    const std::size_t lineStart = Io::File::PieceSize - offset;
    return vote + "/" + std::string(lineStart - vote.size() - 2, 'c') + "\n";
}

// A comment line that ends so that the next line starts `offset` bytes
// before the end of the first piece the file is read in.
std::string leadUpTo(std::size_t offset)
{
    const std::size_t lineStart = Io::File::PieceSize - offset;
    return "/" + std::string(lineStart - 2, 'c') + "\n";
}

// Detection reads the file in pieces; a line start, a CR LF or a Ctrl-Z
// that falls on the seam must be judged as on the whole decoded text.
TEST(GenericInFile, DetectionAcrossPieceBoundaries)
{
    struct Case {
        std::size_t offset;  // of the interesting line start before the seam
        std::string tail;
        GenericInFile::InputFormat format;
        bool afterVote = false;  // an end record stands before the comment
    };
    const Case cases[] = {
        {1, "\r\n:00000001FF\n", GenericInFile::IntelHex},   // CR | LF: an empty line
        {1, "\rS9030000FC\n", GenericInFile::RawBinary},     // CR | other: a lone CR
        {1, "\r", GenericInFile::RawBinary},                 // CR as the last byte of the file
        {1, "\r\x1A\n", GenericInFile::RawBinary},           // CR | Ctrl-Z: the text ends in a CR
        {1, "\x1A" "x\n", GenericInFile::RawBinary},         // no line at all after the comment
        {1, ":", GenericInFile::IntelHex},
        {0, "S9030000FC\nx", GenericInFile::RawBinary},      // the first byte of the second piece
        {0, "S9030000FC\n", GenericInFile::MotorolaS},
        {2, "\r\n\r\nS9030000FC\r\n", GenericInFile::MotorolaS},
        {5, ":00\n\x1A" "x\n", GenericInFile::IntelHex},     // Ctrl-Z as the last byte of the first piece
        {3, ":0000000\nx", GenericInFile::RawBinary},       // a line that runs over the seam
        // Blank lines at the end, on either side of the seam.
        {1, "\r", GenericInFile::IntelHex, true},           // CR as the last byte of the file
        {1, "\r \n", GenericInFile::IntelHex, true},        // CR | blank: a lone CR
        {1, "\rx\n", GenericInFile::RawBinary, true},       // CR | other: no blank line
        {1, "\r\n \n", GenericInFile::IntelHex, true},
        {1, " \t\r\n", GenericInFile::IntelHex, true},     // blank | blanks
        {1, " x", GenericInFile::RawBinary, true},         // blank | other
        {2, "  \x1A" "x", GenericInFile::IntelHex, true},    // blanks, then Ctrl-Z as the seam's first byte
        {0, " \n:00000001FF\n", GenericInFile::RawBinary, true},
    };
    for (const Case& c : cases) {
        const std::string text = (c.afterVote ? voteAndLeadUpTo(c.offset) : leadUpTo(c.offset)) + c.tail;
        ASSERT_EQ(formatOfDecodedText(text), c.format) << "case at offset " << c.offset;
        ScratchFile file(text);
        EXPECT_EQ(GenericInFile::detectInputFormat(file.path.c_str()), c.format)
            << "offset " << c.offset << ", tail of " << c.tail.size() << " bytes";
        // A file whose first piece votes Intel HEX is detected while it is read.
        testing::internal::CaptureStdout();
        const GenericInFile reader(file.path.c_str());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(reader.getInputFormat(), c.format) << "read: offset " << c.offset;
    }
}

}  // namespace
