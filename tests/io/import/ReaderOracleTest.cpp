/*
 * Checks the reader against files that other programs wrote, so that a misreading of the formats
 * can't hide in hand-made test data. Each case writes a random binary, runs a shell command that
 * converts it, optionally appends a tail, and reads the result through GenericInFile. The format,
 * start address, length, contents and execution start must then agree with the binary and the
 * case. The external tools have to be installed, since a failing command fails the test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "io/import/GenericInFile.h"
#include "support/ReaderTestSupport.h"

// Files produced by srec_cat, objcopy and the Python intelhex module from
// random binaries, read back and compared byte for byte with the binary.
namespace {

using Io::Import::GenericInFile;
using ReaderTest::captured;
using ReaderTest::readFile;

// The process id keeps test programs that run at the same time in one folder from overwriting each
// other's files. The names have no folder part, so the files land in the current directory, and no
// characters that need quoting in the commands.
std::string scratchName(const std::string& tail)
{
    return "oracle_" + std::to_string(::getpid()) + "_" + tail;
}

// The C++ standard fixes the output sequence of mt19937, so a seed gives the same bytes on each
// run and a failing case can be repeated.
std::vector<char> randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<char> bytes(size);
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Binary mode keeps line ends as given, which the CR LF cases need. An existing file is replaced,
// not extended.
void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

struct OracleCase {
    const char* name;
    std::size_t size;
    std::uint64_t offset;
    // The command; {in} is the binary, {out} the file to read.
    std::string command;
    GenericInFile::InputFormat format;
    bool hasExecution;
    std::uint64_t execution;
    // Appended to the produced file before it is read.
    std::string tail;
};

// Fills in each placeholder, however often it occurs. The search restarts from the front, so a
// file name that itself contained {in} or {out} would keep the loop from ending.
std::string expand(std::string text, const std::string& in, const std::string& out)
{
    for (std::size_t at; (at = text.find("{in}")) != std::string::npos;) text.replace(at, 4, in);
    for (std::size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, out);
    return text;
}

TEST(ReaderOracle, FilesOfOtherToolsReadBackAsTheirBinary)
{
    const std::string python = QUARNEL_SYSTEM_PYTHON;
    // The double quote opened after -c stays open here; each row that uses this prefix closes it
    // at the end of its own Python code.
    const std::string intelhex = python + " -c \"import intelhex,sys; d=open('{in}','rb').read(); ih=intelhex.IntelHex(); ";
    // The offsets and sizes are chosen for their edges. 200000 bytes from 0x12340 end before
    // 0x43080 and so cross three 64 KiB borders, which takes repeated extended address records.
    // 100000 bytes from 0xFFFE0000 end before 0xFFFF86A0, still within 32 bits. With four bytes
    // per record, 70000 * 4 bytes make 70000 records, more than a 16-bit count can hold. A segment
    // start is CS * 16 + IP: 0x1000 * 16 + 0x20 = 0x10020.
    const OracleCase cases[] = {
        {"srec_cat Intel linear (04) with start (05)", 200000, 0x12340,
         "srec_cat {in} -Binary -offset 0x12340 -o {out} -Intel -execution-start-address=0x12345",
         GenericInFile::IntelHex, true, 0x12345, ""},
        {"srec_cat Intel segment (02) with start (03)", 150000, 0x1FFF0,
         "srec_cat {in} -Binary -offset 0x1FFF0 -o {out} -Intel -address-length=3 -execution-start-address=0x12345",
         // srec_cat splits the value into CS 0001 and IP 2345; read as CS * 16 + IP.
         GenericInFile::IntelHex, true, 0x2355, ""},
        {"srec_cat Intel CR LF, Ctrl-Z ending", 5000, 0xFFFF0000,
         "srec_cat {in} -Binary -offset 0xFFFF0000 -o {out} -Intel -CRLF", GenericInFile::IntelHex, false, 0,
         "\x1A:garbage after the end\r\n"},
        {"objcopy Intel", 100000, 0x7FFF8,
         "objcopy -I binary -O ihex --change-addresses 0x7FFF8 {in} {out}", GenericInFile::IntelHex, true, 0x7FFF8, ""},
        {"objcopy Intel above 1 MiB", 70000, 0x123456,
         "objcopy -I binary -O ihex --change-addresses 0x123456 {in} {out}", GenericInFile::IntelHex, true, 0x123456, ""},
        {"intelhex linear start", 3000, 0x20000,
         intelhex + "ih.frombytes(d, offset=0x20000); ih.start_addr={'EIP':0x20004}; ih.write_hex_file('{out}')\"",
         GenericInFile::IntelHex, true, 0x20004, ""},
        {"intelhex segment start", 3000, 0x400,
         intelhex + "ih.frombytes(d, offset=0x400); ih.start_addr={'CS':0x1000,'IP':0x20}; ih.write_hex_file('{out}')\"",
         GenericInFile::IntelHex, true, 0x10020, ""},
        {"srec_cat S19 with S5 and S9", 40000, 0x100,
         "srec_cat {in} -Binary -offset 0x100 -o {out} -Motorola -header 'A long header text' "
         "-execution-start-address=0x1234",
         GenericInFile::MotorolaS, true, 0x1234, ""},
        {"srec_cat S28", 100000, 0x10000,
         "srec_cat {in} -Binary -offset 0x10000 -o {out} -Motorola -address-length=3 -header 'A long header text' "
         "-execution-start-address=0x123456",
         GenericInFile::MotorolaS, true, 0x123456, ""},
        {"srec_cat S37 without S5, CR LF", 100000, 0xFFFE0000,
         "srec_cat {in} -Binary -offset 0xFFFE0000 -o {out} -Motorola -address-length=4 -header 'A long header text' "
         "-disable=data-count -CRLF",
         GenericInFile::MotorolaS, false, 0, ""},
        {"srec_cat S37, 70000 records", 70000 * 4, 0,
         "srec_cat {in} -Binary -o {out} -Motorola -address-length=4 -obs=4 -header 'A long header text' "
         "-disable=data-count",
         GenericInFile::MotorolaS, false, 0, ""},
        {"objcopy S-records", 80000, 0x8000,
         "objcopy -I binary -O srec --change-addresses 0x8000 {in} {out}", GenericInFile::MotorolaS, true, 0x8000, ""},
        {"objcopy S3 forced", 1000, 0x40,
         "objcopy -I binary -O srec --srec-forceS3 --change-addresses 0x40 {in} {out}", GenericInFile::MotorolaS,
         true, 0x40, ""},
    };
    unsigned seed = 1;
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // objcopy writes the input name into the S0 record: it must be 12
        // characters or more, or the header is too short to be accepted.
        const std::string in = scratchName(std::to_string(seed) + "_input_image.bin");
        const std::string out = scratchName(std::to_string(seed) + ".out");
        // The seed moves on only after both file names have used it, so the names and the random
        // bytes of a case share one number.
        const std::vector<char> binary = randomBytes(c.size, seed++);
        writeFile(in, std::string(binary.begin(), binary.end()));
        ASSERT_EQ(std::system(expand(c.command, in, out).c_str()), 0) << expand(c.command, in, out);
        // The old contents are read completely before writeFile truncates the same file.
        if (!c.tail.empty()) writeFile(out, readFile(out) + c.tail);

        // The name ends in .out for both formats, so the extension gives no hint and the contents
        // must decide.
        EXPECT_EQ(GenericInFile::detectInputFormat(out.c_str()), c.format);
        std::unique_ptr<GenericInFile> reader;
        Buffer::MemoryBuffer image;
        const std::string output = captured([&] {
            reader.reset(new GenericInFile(out.c_str()));
            // Fetched inside the capture as well, so that a message printed while the image is
            // built would also fail the empty-output check.
            image = reader->getMemory();
        });
        EXPECT_EQ(output, "");
        EXPECT_EQ(reader->getStartAddress(), c.offset);
        EXPECT_EQ(reader->getDataLength(), c.size);
        EXPECT_EQ(image.getStartAddress(), c.offset);
        // Must stop the test on a difference, because the loop below indexes the image up to
        // c.size.
        ASSERT_EQ(image.getDataLength(), c.size);
        // Counted instead of checked one by one, so a shifted image gives one failure and not up
        // to 280000.
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < c.size; ++i) {
            // An address that no record filled counts as a mismatch whatever its data. The cast
            // matters where char is signed: 0xAA would otherwise compare as -86 and not as 170.
            const Buffer::DataElement& element = image.dataElementsRef()[i];
            if (!element.valid || element.data != static_cast<unsigned char>(binary[i])) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0u);
        EXPECT_EQ(reader->hasExecutionStartAddress(), c.hasExecution);
        if (c.hasExecution) {
            EXPECT_EQ(reader->getExecutionStartAddress(), c.execution);
        }
        std::remove(in.c_str());
        std::remove(out.c_str());
    }
}

}  // namespace
