// WRITE_FILE against a store of its own: the writer chosen by the format,
// names looked up before anything is written, the failure pairs, and the
// source forms compiled by gcc.
#include <gtest/gtest.h>

#include "support/ExportTestSupport.h"
#include "commands/CmdWriteFile.h"
#include "support/CommandRun.h"
#include "script/VariableStore.h"

using namespace ExportTest;
using namespace Parser::WrapperLib;

namespace {

using QuarnelTest::Outcome;

class WriteFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.bufferVariables.emplace("a", bufferOf(0x10, {1, 2, 3}));
        store.bufferVariables.emplace("b", bufferOf(0x1234, {4, 5}));
        store.bufferVariables.emplace("big", bufferOf(0x0FFF8, randomBytes(40, 1)));
        store.bufferVariables.emplace("high", bufferOf(0x100000, {9}));
    }

    CmdWriteFile command(const std::string& name, std::deque<std::string> buffers, std::uint32_t format)
    {
        CmdWriteFile writeFile;
        writeFile.fileName = folder.file(name);
        writeFile.exportList = std::move(buffers);
        writeFile.setExportFormat(format);
        return writeFile;
    }

    std::string written(const std::string& name) { return withoutCarriageReturns(readFile(folder.file(name))); }

    ScratchFolder folder;
    Parser::VariableStore store;
};

const std::string MotorolaHeader =
    "S02600002020202020202020202000004372656174656420427920517561726E656C203230303824\n";
const std::string MotorolaClamp =
    "MotorolaS_OutFile(Constructor-Operation). outputStyle.maximumRecordSize was :36\n"
    "The allowed maximum have to be (int)32, so the value was reset to (int) 32\n";

}  // namespace

TEST_F(WriteFile, TheConstructorGivesTheDocumentedDefaults)
{
    CmdWriteFile writeFile;
    EXPECT_EQ(std::uint32_t{Unspecified}, writeFile.exportFormat);
    EXPECT_FALSE(writeFile.hasExecutionStartAddress);
    EXPECT_EQ(36u, writeFile.motorolaStyle.maximumRecordSize);
    EXPECT_EQ("Created By Quarnel 2008", writeFile.motorolaStyle.description);
    EXPECT_EQ(0u, writeFile.intelHexStyle.addressingMode);
    EXPECT_EQ(16u, writeFile.intelHexStyle.dataRecordLength);
    EXPECT_EQ("\t.byte ", writeFile.embeddedCStyle.linePrefix);
    EXPECT_EQ(", ", writeFile.embeddedCStyle.elementSeparator);
    EXPECT_EQ(16u, writeFile.embeddedCStyle.elementsPerLine);
    EXPECT_EQ(7, writeFile.getCommandKind());

    // The format setter brings segment addressing with IntelHexSegment only.
    writeFile.setExportFormat(IntelHexSegment);
    writeFile.setExportFormat(IntelHexExtended);
    EXPECT_EQ(1u, writeFile.intelHexStyle.addressingMode);
    writeFile.setShowMessages(false);
    EXPECT_FALSE(writeFile.intelHexStyle.showMessages);
    EXPECT_FALSE(writeFile.motorolaStyle.showMessages);
}

TEST_F(WriteFile, WritesEachFormat)
{
    struct FormatCase {
        std::uint32_t format;
        std::string name;
        std::string output;
        std::string file;
    };
    const std::vector<FormatCase> cases = {
        {Unspecified, "default.hex", "",
         ":020000040000FA\n:03001000010203E7\n:020000040000FA\n:021234000405AF\n:00000001FF\n"},
        {77, "unknown.hex", "", ":020000040000FA\n:03001000010203E7\n:020000040000FA\n:021234000405AF\n:00000001FF\n"},
        {IntelHexExtended, "linear.hex", "",
         ":020000040000FA\n:03001000010203E7\n:020000040000FA\n:021234000405AF\n:00000001FF\n"},
        {IntelHexSegment, "segment.hex", "",
         ":020000020001FB\n:03000000010203F7\n:020000020123D8\n:020004000405F1\n:00000001FF\n"},
        {MotorolaS, "image.s19", MotorolaClamp, MotorolaHeader + "S1060010010203E3\nS10512340405AB\nS9030000FC\n"},
        {RawBinary, "image.bin", "", ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        CmdWriteFile writeFile = command(c.name, {"a", "b"}, c.format);
        const Outcome outcome = QuarnelTest::runCommand(writeFile, store);
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(c.output, outcome.output);
        if (c.format == RawBinary) {
            EXPECT_EQ(std::string("\x01\x02\x03\x04\x05"), readFile(folder.file(c.name)));
        } else {
            EXPECT_EQ(c.file, written(c.name));
        }
    }
}

TEST_F(WriteFile, HandsOverOptionsAndTheExecutionStartAddress)
{
    // Sizes reach the writers: 8 bytes a record around the 64 KiB boundary.
    CmdWriteFile hex = command("record.hex", {"big"}, IntelHexSegment);
    hex.intelHexStyle.dataRecordLength = 8;
    hex.setExecutionStartAddress(0x12345);
    ASSERT_TRUE(QuarnelTest::runCommand(hex, store).success);
    std::vector<std::string> lines;
    {
        std::istringstream in(written("record.hex"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_EQ(8u, lines.size());
    EXPECT_EQ(":020000020FFFEE", lines[0]);  // one segment window from 0xFFF8 on
    for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(":08", lines[i].substr(0, 3));
    EXPECT_EQ(":080008", lines[1].substr(0, 7));
    EXPECT_EQ(":080028", lines[5].substr(0, 7));
    EXPECT_EQ(":0400000312340005AE", lines[6]);
    EXPECT_EQ(":00000001FF", lines[7]);

    // The writer clamps the length and says so only with the command's flag.
    CmdWriteFile clamped = command("clamped.hex", {"a"}, IntelHexExtended);
    clamped.intelHexStyle.dataRecordLength = 300;
    EXPECT_EQ("IntelHexOutFile(Constructor-Operation). outputStyle.dataRecordLength was :300\n"
              "The allowed maximum have to be 255, so the value was reset to 255\n",
              QuarnelTest::runCommand(clamped, store).output);
    EXPECT_EQ("", QuarnelTest::runCommand(clamped, store, false).output);

    CmdWriteFile sized = command("sized.s19", {"big"}, MotorolaS);
    sized.motorolaStyle.maximumRecordSize = 24;
    sized.setExecutionStartAddress(0x8000);
    const Outcome outcome = QuarnelTest::runCommand(sized, store);
    EXPECT_EQ("", outcome.output);
    const std::string file = written("sized.s19");
    EXPECT_NE(std::string::npos, file.find("\nS21C00FFF8")) << file;  // 24 data bytes, 3 address bytes
    EXPECT_NE(std::string::npos, file.find("\nS804008000")) << file;
}

TEST_F(WriteFile, WritesOnlyTheFormatsEmptyFileForAnEmptyList)
{
    struct EmptyCase {
        std::uint32_t format;
        std::string name;
        std::string file;
    };
    for (const EmptyCase& c : {EmptyCase{Unspecified, "e.hex", ":00000001FF\n"},
                               EmptyCase{MotorolaS, "e.s19", MotorolaHeader + "S9030000FC\n"},
                               EmptyCase{RawBinary, "e.bin", ""}}) {
        SCOPED_TRACE(c.name);
        CmdWriteFile writeFile = command(c.name, {}, c.format);
        EXPECT_TRUE(QuarnelTest::runCommand(writeFile, store, false).success);
        EXPECT_EQ(c.file, written(c.name));
    }
    CmdWriteFile source = command("e.c", {}, EmbeddedC_Assembler);
    EXPECT_TRUE(QuarnelTest::runCommand(source, store).success);
    const std::string text = written("e.c");
    EXPECT_EQ(0u, text.find("// !!! Generated code, do not edit !!!\n// \n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n/// \\cond assembler\n\n\n#pragma endasm\n")) << text;
    EXPECT_NE(std::string::npos, text.find("// 0x0 bytes of code, padded to 16 of flash blocks\n")) << text;
}

TEST_F(WriteFile, InsertsABufferNamedTwiceTwice)
{
    CmdWriteFile writeFile = command("twice.bin", {"a", "b", "a"}, RawBinary);
    EXPECT_TRUE(QuarnelTest::runCommand(writeFile, store).success);
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x01\x02\x03"), readFile(folder.file("twice.bin")));
}

TEST_F(WriteFile, AMissingNameLeavesAnExistingFileUntouched)
{
    for (const std::uint32_t format : {std::uint32_t{Unspecified}, std::uint32_t{RawBinary}, std::uint32_t{MotorolaS},
                                       std::uint32_t{EmbeddedC_Assembler}}) {
        for (const bool messages : {true, false}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " messages " << messages);
            writeFile(folder.file("kept"), "old contents");
            CmdWriteFile writeFile = command("kept", {"a", "missing", "b"}, format);
            writeFile.motorolaStyle.maximumRecordSize = 32;
            const Outcome outcome = QuarnelTest::runCommand(writeFile, store, messages);
            EXPECT_FALSE(outcome.success);
            EXPECT_EQ(messages ? "Error: Buffer Variable missing not found !\nOperation aborted.\n" : "",
                      outcome.output);
            EXPECT_EQ("old contents", readFile(folder.file("kept")));
        }
    }
}

TEST_F(WriteFile, ReportsAFileThatCannotBeWritten)
{
    for (const std::string& name : {std::string("no/such/folder.hex"), std::string("")}) {
        for (const bool messages : {true, false}) {
            CmdWriteFile writeFile = command(name, {"a"}, Unspecified);
            const Outcome outcome = QuarnelTest::runCommand(writeFile, store, messages);
            EXPECT_FALSE(outcome.success);
            EXPECT_EQ(messages ? "Error: File " + writeFile.fileName + " could not be written !\nOperation aborted.\n"
                               : "",
                      outcome.output);
        }
    }
}

// A write that fails after the file opened is no success either.
TEST_F(WriteFile, ReportsAFailedWriteOnAFullDevice)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const std::uint32_t format : {std::uint32_t{Unspecified}, std::uint32_t{RawBinary}}) {
        CmdWriteFile writeFile = command("unused", {"big"}, format);
        writeFile.fileName = "/dev/full";
        const Outcome outcome = QuarnelTest::runCommand(writeFile, store);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ("Error: File /dev/full could not be written !\nOperation aborted.\n", outcome.output);
    }
}

TEST_F(WriteFile, AWriterThatRefusesOnItsOwnStillSucceeds)
{
    writeFile(folder.file("kept.hex"), "old contents");
    CmdWriteFile writeFile = command("kept.hex", {"a", "high"}, IntelHexSegment);
    const Outcome outcome = QuarnelTest::runCommand(writeFile, store);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ("IntelHexOutFile(setOffsetInformation-Operation). StartAddress int (1048576) is not addressable with\n"
              "SegmentAddressing. Nothing was written in file (" + writeFile.fileName + ")!\n",
              outcome.output);
    EXPECT_EQ("old contents", readFile(folder.file("kept.hex")));
}

// The source forms as a firmware build sees them: gcc compiles each, and the
// section it names holds the image.
TEST_F(WriteFile, SourceFormsCompileToTheImage)
{
    store.bufferVariables.emplace("image", bufferOf(0x8000, randomBytes(1000, 21)));
    const std::string image = asString(randomBytes(1000, 21));
    struct CompileCase {
        std::string section;
        std::uint32_t elementsPerLine;
        std::string compiler;  // flags before the source
        std::string extracted;
    };
    const std::vector<CompileCase> cases = {
        {".flashdata", 16, "-x assembler-with-cpp", ".flashdata"},
        {".flashdata", 7, "-x assembler-with-cpp", ".flashdata"},
        {".flashdata", 0, "-x assembler-with-cpp", ".flashdata"},
        {"CODE", 16, "-x assembler-with-cpp", ".text"},
        {"flash", 98, "-x c", ".flash"},
        {"flash", 99, "-x c '-D__section__(s)=__attribute__((section(s),used))'", ".flash"},
    };
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " " << c.elementsPerLine);
        CmdWriteFile writeFile = command("image.src", {"image"}, EmbeddedC_Assembler);
        writeFile.embeddedCStyle.sectionName = c.section;
        writeFile.embeddedCStyle.elementsPerLine = c.elementsPerLine;
        ASSERT_TRUE(QuarnelTest::runCommand(writeFile, store).success);
        const std::string object = folder.file("image.o");
        const std::string section = folder.file("section.bin");
        ASSERT_EQ(0, run("gcc -c " + c.compiler + " " + writeFile.fileName + " -o " + object));
        // An assembler section without flags is not loaded, so it is dumped
        // rather than converted.
        ASSERT_EQ(0, run("objcopy --dump-section " + c.extracted + "=" + section + " " + object + " " +
                         folder.file("rest.o")));
        EXPECT_TRUE(readFile(section) == image);
    }
}
