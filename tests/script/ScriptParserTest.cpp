// Scripts of the whole language: the commands the actions build, their
// fields, the trace and the text of the last command, and the runner.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "commands/CmdCallApp.h"
#include "commands/CmdFillBuffer.h"
#include "commands/CmdNewBuffer.h"
#include "commands/CmdNewCrc.h"
#include "commands/CmdNewHash.h"
#include "commands/CmdPrintBuffer.h"
#include "commands/CmdPrintCrc.h"
#include "commands/CmdPrintHash.h"
#include "commands/CmdPrintText.h"
#include "commands/CmdWriteFile.h"
#include "script/ScriptParser.h"
#include "script/TextVariables.h"
#include "support/ScratchFolder.h"

namespace {

using namespace Parser::WrapperLib;
using Parser::ScriptParser;

// The outcome is kept together with its commands because command() returns references to objects
// reached through it. A Parsed must therefore outlive such a reference; a temporary one serves
// only within a single expression.
struct Parsed {
    ScriptParser::ParseOutcome outcome;

    // A wrong index throws std::out_of_range from at(), and a command of another type throws
    // std::bad_cast. GoogleTest reports either as a failure of the test, so no caller works on the
    // wrong object.
    template <typename Command>
    Command& command(std::size_t index = 0)
    {
        return dynamic_cast<Command&>(*outcome.commands.at(index));
    }
};

// The parser is destroyed on return, so whatever the tests read from the outcome must not depend
// on it. A new parser also keeps one script's state out of the next.
Parsed parse(const std::string& text)
{
    ScriptParser parser;
    return Parsed{parser.parseOnly(text)};
}

// One command that must parse completely on its own.
template <typename Command>
Command only(Parsed& parsed)
{
    // These are EXPECT checks because the ASSERT macros return without a value and cannot be used
    // in a function that returns one. With no command queued, the at(0) in command() throws
    // instead. The command is returned as a copy and may outlive the Parsed.
    EXPECT_TRUE(parsed.outcome.complete);
    EXPECT_EQ(parsed.outcome.commands.size(), 1u);
    return parsed.command<Command>();
}

// Pairs can be compared by EXPECT_EQ and printed by GoogleTest as they stand. Order and duplicates
// of the areas are kept, so the tests also see in which order the areas were added.
std::vector<std::pair<std::uint64_t, std::uint64_t>> areasOf(const std::deque<Buffer::MemoryArea>& areas)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> result;
    for (const Buffer::MemoryArea& area : areas) result.emplace_back(area.startAddress, area.dataLength);
    return result;
}

using Areas = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Checks the three views of one command together: its fields, its trace and its text. The trace
// holds one SetHexList for the whole list of two values, while areas are noted one by one with
// AddArea.
TEST(NewBuffer, ValuesAndAreaWithTraceAndText)
{
    const std::string script = "NEW_BUFFER b FROM_VALUES {1, 2} -useAreas = {{0, 1}}";
    Parsed parsed = parse(script + "\n\n");
    const CmdNewBuffer command = only<CmdNewBuffer>(parsed);
    EXPECT_EQ(command.bufferName, "b");
    EXPECT_EQ(command.sourceKind, FromValues);
    EXPECT_EQ(command.hexList, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(areasOf(command.areas), (Areas{{0, 1}}));
    EXPECT_EQ(parsed.outcome.lastCommandTokens, "CmdNewBuffer: Begin -> SetName -> SetHexList -> AddArea -> End");
    // The option's own trailing white space belongs to the command's text.
    EXPECT_EQ(parsed.outcome.lastCommandText, script + "\n\n");
}

// A row names the fields of the other source kinds too, with their empty values, so a source that
// writes into a field it does not own is noticed.
struct SourceCase {
    const char* script;
    std::uint32_t sourceKind;
    const char* fileName;
    bool isRawBinaryFile;
    std::vector<std::string> sourceBuffers;
    const char* trace;
};

class NewBufferSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(NewBufferSource, StoresTheSource)
{
    Parsed parsed = parse(GetParam().script);
    const CmdNewBuffer command = only<CmdNewBuffer>(parsed);
    EXPECT_EQ(command.bufferName, "b");
    EXPECT_EQ(command.sourceKind, GetParam().sourceKind);
    EXPECT_EQ(command.fileName, GetParam().fileName);
    EXPECT_EQ(command.isRawBinaryFile, GetParam().isRawBinaryFile);
    // The names are copied into a vector so that they compare with the table's type. Order and
    // repeats count: {a1 a2, a3;a1} must give a1 twice, first and last.
    EXPECT_EQ(std::vector<std::string>(command.sourceBufferNames.begin(), command.sourceBufferNames.end()),
              GetParam().sourceBuffers);
    EXPECT_EQ(parsed.outcome.lastCommandTokens, GetParam().trace);
}

// Shared by the FROM_FILE rows, because the way a file name is quoted leaves no mark in the trace.
const char* const fileTrace = "CmdNewBuffer: Begin -> SetName -> SetFileAsSource -> End";

// FROM_FILE and FROM_FILE_BINARY store the same source kind and differ in isRawBinaryFile and in
// the trace entry. In a list of buffer names a blank separates as well as a comma or semicolon,
// unlike in a value list, where it does not.
INSTANTIATE_TEST_SUITE_P(
    Table, NewBufferSource,
    ::testing::Values(
        SourceCase{"NEW_BUFFER b EMPTY", Empty, "", false, {}, "CmdNewBuffer: Begin -> SetName -> End"},
        SourceCase{"NEW_BUFFER b FROM_FILE x.hex", FromFile, "x.hex", false, {}, fileTrace},
        // braces, double and single quotes and outer blanks all go
        SourceCase{"NEW_BUFFER b FROM_FILE {  my file.hex  }", FromFile, "my file.hex", false, {}, fileTrace},
        SourceCase{"NEW_BUFFER b FROM_FILE \"my file.hex\"", FromFile, "my file.hex", false, {}, fileTrace},
        SourceCase{"NEW_BUFFER b FROM_FILE 'my file.hex'", FromFile, "my file.hex", false, {}, fileTrace},
        // the quote form ends at the apostrophe; every quote is removed
        SourceCase{"NEW_BUFFER b FROM_FILE \"it's.hex\"", FromFile, "its.hex", false, {}, fileTrace},
        SourceCase{"NEW_BUFFER b FROM_FILE_BINARY {data/x.bin}", FromFile, "data/x.bin", true, {},
                   "CmdNewBuffer: Begin -> SetName -> SetRawFileAsSource -> End"},
        SourceCase{"NEW_BUFFER b FROM_BUFFERS {a1 a2, a3;a1}", FromBuffers, "", false, {"a1", "a2", "a3", "a1"},
                   "CmdNewBuffer: Begin -> SetName -> AddBufferAsSource -> AddBufferAsSource -> "
                   "AddBufferAsSource -> AddBufferAsSource -> End"},
        SourceCase{"NEW_BUFFER b FROM_BUFFER src", FromBuffers, "", false, {"src"},
                   "CmdNewBuffer: Begin -> SetName -> AddBufferAsSource -> End"},
        // no word boundary after a keyword
        SourceCase{"NEW_BUFFERb EMPTY", Empty, "", false, {}, "CmdNewBuffer: Begin -> SetName -> End"}));

// Start address, byte order and buffer range are single settings that a later option overwrites.
// Areas accumulate instead: the second -useAreas appends {5, 6} to the two pairs already stored.
// The trace keeps an entry for the overwritten settings too.
TEST(NewBuffer, OptionsRepeatAndTheLastSettingWins)
{
    Parsed parsed = parse(
        "NEW_BUFFER b EMPTY -changeStartAddressTo = 0x10 -changeStartAddressTo=0x20\n"
        "  -setByteOrder = BigEndian -setByteOrder = LittleEndian\n"
        "  -useBufferRange = {0, 4} -useBufferRange = {0x100, 0x10}\n"
        "  -useAreas = {{1, 2}, {3, 4}} -useAreas = {{5; 6}}\n");
    const CmdNewBuffer command = only<CmdNewBuffer>(parsed);
    EXPECT_EQ(command.startAddress, 0x20u);
    EXPECT_TRUE(command.hasStartAddress);
    // 1 stands for LittleEndian, the last setting in the script. A command without the option has
    // 0, and BigEndian gives 2 in the FILL_BUFFER test.
    EXPECT_EQ(command.byteOrder, 1u);
    EXPECT_EQ(command.bufferRange.startAddress, 0x100u);
    EXPECT_EQ(command.bufferRange.dataLength, 0x10u);
    EXPECT_EQ(areasOf(command.areas), (Areas{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(parsed.outcome.lastCommandTokens,
              "CmdNewBuffer: Begin -> SetName -> SetStartAddress -> SetStartAddress -> "
              "SetByteOrder_BigEndian -> SetByteOrder_LittleEndian -> SetBufferRange -> SetBufferRange -> "
              "AddArea -> AddArea -> AddArea -> End");
}

// An option's '-' may follow EMPTY directly, and '=' and ',' need no blanks. The fields the script
// does not mention show the starting state; hasStartAddress is what tells an address of 0 set by
// the script from none at all.
TEST(NewBuffer, InitialFieldsAndNoBlanksNeeded)
{
    Parsed parsed = parse("NEW_BUFFER b EMPTY-useBufferRange={0x100,0x10}");
    const CmdNewBuffer command = only<CmdNewBuffer>(parsed);
    EXPECT_EQ(command.startAddress, 0u);
    EXPECT_FALSE(command.hasStartAddress);
    EXPECT_EQ(command.byteOrder, 0u);
    EXPECT_TRUE(command.areas.empty());
    EXPECT_EQ(command.bufferRange.startAddress, 0x100u);
    EXPECT_EQ(command.bufferRange.dataLength, 0x10u);
}

// The expression 0-1 wraps to 0xFFFFFFFF in 32 bits and must stay that number in the 64-bit area.
// A widening with sign would turn it into 0xFFFFFFFFFFFFFFFF.
TEST(NewBuffer, AreaValuesAreWidenedWithoutSign)
{
    Parsed parsed = parse("NEW_BUFFER b EMPTY -useAreas = {{0xFFFFFFFF, 0-1}}");
    const CmdNewBuffer command = only<CmdNewBuffer>(parsed);
    EXPECT_EQ(areasOf(command.areas), (Areas{{0xFFFFFFFFu, 0xFFFFFFFFu}}));
}

// The pair {0, 16} is complete and only the outer closing brace is missing. The area was stored as
// soon as its pair was parsed and is not taken back when the option fails, so the queued command
// still has it although text and position return to before the option.
TEST(NewBuffer, BrokenOptionQueuesTheCommandButFailsTheParse)
{
    const std::string script = "NEW_BUFFER b EMPTY -useAreas = {{0, 16}";
    Parsed parsed = parse(script);
    EXPECT_FALSE(parsed.outcome.complete);
    ASSERT_EQ(parsed.outcome.commands.size(), 1u);
    EXPECT_EQ(areasOf(parsed.command<CmdNewBuffer>().areas), (Areas{{0, 16}}));
    EXPECT_EQ(parsed.outcome.lastCommandTokens, "CmdNewBuffer: Begin -> SetName -> AddArea -> End");
    EXPECT_EQ(parsed.outcome.lastCommandText, "NEW_BUFFER b EMPTY ");
    EXPECT_EQ(parsed.outcome.consumed, script.find("-useAreas"));
}

// Without a separator 0 16 is a single expression with the value 16, so the pair has no second
// value. Unlike the missing outer brace above, this fails before the area is stored, and the trace
// has no AddArea.
TEST(NewBuffer, PairsNeedASeparator)
{
    Parsed parsed = parse("NEW_BUFFER b EMPTY -useAreas = {{0 16}}");
    EXPECT_FALSE(parsed.outcome.complete);
    EXPECT_EQ(parsed.outcome.lastCommandTokens, "CmdNewBuffer: Begin -> SetName -> End");
}

// queued counts the commands finished before the stop, and consumed is the offset at which parsing
// gave up. trace and lastText belong to the last command begun, which need not be one of the
// queued ones.
struct FailureCase {
    const char* script;
    std::size_t queued;
    const char* trace;
    const char* lastText;
    std::size_t consumed;
};

class ParseFailure : public ::testing::TestWithParam<FailureCase> {};

// All five results are compared, because a failure inside a command and one between commands
// differ in the trace, the text and the offset, not in complete.
TEST_P(ParseFailure, StopsWithTraceAndText)
{
    Parsed parsed = parse(GetParam().script);
    EXPECT_FALSE(parsed.outcome.complete);
    EXPECT_EQ(parsed.outcome.commands.size(), GetParam().queued);
    EXPECT_EQ(parsed.outcome.lastCommandTokens, GetParam().trace);
    EXPECT_EQ(parsed.outcome.lastCommandText, GetParam().lastText);
    EXPECT_EQ(parsed.outcome.consumed, GetParam().consumed);
}

// A command that fails inside its required part is not queued and consumed goes back to its start:
// "PRINT_TEXT a\n" is 13 characters, so the broken NEW_BUFFER reports 13. White space after a
// finished command is consumed with it: "PRINT_TEXT hello " ends at 17, where world begins no
// command.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseFailure,
    ::testing::Values(
        // inside a command: the trace up to the failure, an empty text
        FailureCase{"PRINT_TEXT a\nNEW_BUFFER b FROM_NOWHERE", 1, "CmdNewBuffer: Begin -> SetName -> ", "", 13},
        FailureCase{"NEW_BUFFER a.b EMPTY", 0, "CmdNewBuffer: Begin -> SetName -> ", "", 0},
        // where no command begins: the whole last command
        FailureCase{"PRINT_TEXT a\nbogus", 1, "CmdPrintText_Begin: Begin -> End", "PRINT_TEXT a\n", 13},
        FailureCase{"PRINT_TEXT hello world", 1, "CmdPrintText_Begin: Begin -> End", "PRINT_TEXT hello ", 17},
        FailureCase{"  bogus", 0, "", "", 2},
        // the string ends at the second apostrophe
        FailureCase{"FILL_BUFFER b WITH_STRING 'it''s'", 1, "CmdFillBuffer: Begin -> SetName -> SetFillString -> End",
                    "FILL_BUFFER b WITH_STRING 'it'", 30},
        FailureCase{"WRITE_FILE out.hex WITH_BUFFERS {a b} -setFormat = IntelHexExtended_ 32", 1,
                    "CmdWriteFile: Begin -> SetFileName -> AddBufferToExportList -> AddBufferToExportList -> "
                    "SetExportFormatOptionIntelHexExtended -> End",
                    "WRITE_FILE out.hex WITH_BUFFERS {a b} -setFormat = IntelHexExtended", 67},
        FailureCase{"WRITE_FILE out.hex -setFormat = RawBinary", 0, "CmdWriteFile: Begin -> SetFileName -> ", "", 0},
        FailureCase{"CALL_APP app", 0, "CmdCallApp: Begin -> SetAppLocation -> ", "", 0},
        FailureCase{"CALCULATE no bracket", 0, "", "", 0},
        FailureCase{"CALCULATE [1] ] more", 0, "", "", 14},
        FailureCase{"NEW_BUFFER b FROM_VALUES {1, 2", 0, "CmdNewBuffer: Begin -> SetName -> ", "", 0},
        FailureCase{"NEW_BUFFER b FROM_VALUES {0x100000000}", 0, "CmdNewBuffer: Begin -> SetName -> ", "", 0},
        FailureCase{"PRINT_CRC", 0, "CmdPrintCrc_Begin: Begin -> ", "", 0}));

TEST(FillBuffer, Sources)
{
    // crcName and hashName are given in every row, empty where unused, to show that one source
    // does not write the name of another.
    struct Case {
        const char* script;
        std::uint32_t fillKind;
        std::vector<std::uint32_t> fillValues;
        const char* crcName;
        const char* hashName;
        const char* traceEntry;
    };
    // A string is stored as one value per character, after its quotes and outer blanks are
    // removed: ' {ab} ' gives the four values for '{', 'a', 'b' and '}'. A name may contain '#',
    // as in c#1.
    const std::vector<Case> cases{
        {"FILL_BUFFER b WITH_FILLER {0xFF, 0x00}", WithFiller, {0xFF, 0}, "", "", "SetFillPattern -> "},
        {"FILL_BUFFER b WITH_VALUES {1; 2; 0x1234}", WithValues, {1, 2, 0x1234}, "", "", "SetFillValues -> "},
        {"FILL_BUFFER b WITH_CRC c#1", WithCrc, {}, "c#1", "", "SetFillCrc -> "},
        {"FILL_BUFFER b WITH_HASH h", WithHash, {}, "", "h", "SetFillHash -> "},
        // only trimmed: braces stay, blanks at both ends go
        {"FILL_BUFFER b WITH_STRING ' {ab} '", WithString, {'{', 'a', 'b', '}'}, "", "", "SetFillString -> "},
        {"FILL_BUFFER b WITH_STRING \"x y\"", WithString, {'x', ' ', 'y'}, "", "", "SetFillString -> "},
    };
    // The rows run in a plain loop, so the script is added to the messages to show which row
    // failed.
    for (const Case& c : cases) {
        Parsed parsed = parse(c.script);
        const CmdFillBuffer command = only<CmdFillBuffer>(parsed);
        EXPECT_EQ(command.bufferName, "b") << c.script;
        EXPECT_EQ(command.fillKind, c.fillKind) << c.script;
        EXPECT_EQ(command.fillValues, c.fillValues) << c.script;
        EXPECT_EQ(command.crcName, c.crcName) << c.script;
        EXPECT_EQ(command.hashName, c.hashName) << c.script;
        EXPECT_EQ(parsed.outcome.lastCommandTokens,
                  std::string("CmdFillBuffer: Begin -> SetName -> ") + c.traceEntry + "End")
            << c.script;
    }
}

// The two kinds of option alternate to show that neither has a fixed place. The later byte order
// wins, stored as 2 for BigEndian, while both areas stay in script order, and the trace follows
// the script step by step.
TEST(FillBuffer, Options)
{
    Parsed parsed = parse("FILL_BUFFER b WITH_FILLER {1} -setByteOrder = LittleEndian -useAreas = {{0, 4}}\n"
                          "-setByteOrder = BigEndian -useAreas = {{8, 4}}");
    const CmdFillBuffer command = only<CmdFillBuffer>(parsed);
    EXPECT_EQ(command.byteOrder, 2u);
    EXPECT_EQ(areasOf(command.areas), (Areas{{0, 4}, {8, 4}}));
    EXPECT_EQ(parsed.outcome.lastCommandTokens,
              "CmdFillBuffer: Begin -> SetName -> SetFillPattern -> SetByteOrder_LittleEndian -> AddArea -> "
              "SetByteOrder_BigEndian -> AddArea -> End");
}

// Braces around a text are dropped and the text inside is trimmed, but quotes stay part of it,
// unlike in a file name after FROM_FILE. The bracket in {Sum [1+2]} is still there after parsing,
// so the command carries the text before any calculation.
TEST(PrintText, TextFormsAndSymbolNamesInReverseOrder)
{
    struct Case {
        const char* script;
        const char* text;
    };
    // The trace is the same for the various forms, including the empty text, so the text field is
    // the one place where they differ.
    const std::vector<Case> cases{
        {"PRINT_TEXT {Sum [1+2]}", "Sum [1+2]"},
        {"PRINT_TEXT {  line one\nline two  }", "line one\nline two"},
        {"PRINT_TEXT \"quoted text\"", "\"quoted text\""},
        {"PRINT_TEXT 'a'b", "'a'b"},
        {"PRINT_TEXT bare", "bare"},
        {"PRINT_TEXT {}", ""},
        // an unclosed brace falls back to the bare form
        {"PRINT_TEXT {open", "open"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.script);
        EXPECT_EQ(only<CmdPrintText>(parsed).text, c.text) << c.script;
        EXPECT_EQ(parsed.outcome.lastCommandTokens, "CmdPrintText_Begin: Begin -> End") << c.script;
    }

    Parsed parsed = parse("PRINT_TEXT {x} -resolveSymbolsAsHexValue = {a, bb, c}");
    // The list a, bb, c is stored as c, bb, a. The three trace entries are identical and cannot
    // show this order, which makes the field the only witness. CALL_APP orders its names by length
    // instead.
    EXPECT_EQ(only<CmdPrintText>(parsed).resolveSymbolNames, (std::vector<std::string>{"c", "bb", "a"}));
    EXPECT_EQ(parsed.outcome.lastCommandTokens,
              "CmdPrintText_Begin: Begin -> AddResolveSymbolName -> AddResolveSymbolName -> AddResolveSymbolName -> "
              "End");
}

// The two calculator pointers are compared for identity, not for equal results: one object must
// serve both commands.
TEST(PrintText, TheCommandsOfAScriptShareOneCalculator)
{
    Parsed parsed = parse("PRINT_TEXT {a [1+2]}\nPRINT_TEXT {b [3]}\n");
    ASSERT_EQ(parsed.outcome.commands.size(), 2u);
    const CmdPrintText& first = parsed.command<CmdPrintText>(0);
    // An ASSERT, because the pointer is dereferenced below and a null one would end the whole test
    // program instead of this test.
    ASSERT_NE(first.calculator, nullptr);
    EXPECT_EQ(first.calculator, parsed.command<CmdPrintText>(1).calculator);
    // It outlives the parser that made it.
    EXPECT_EQ(first.calculator->calculate(first.text), "a 0x00000003");
}

// Several print commands in one script, with PRINT_CRCc showing that the name may follow its
// keyword without a blank. Buffer and CRC have a name field of their own; the hash command keeps
// its name in text.
TEST(PrintCommands, NamesAndAreas)
{
    Parsed parsed = parse("PRINT_BUFFER b -useAreas = {{0, 4}, {8, 4}}\nPRINT_CRCc\nPRINT_HASH h\n");
    ASSERT_TRUE(parsed.outcome.complete);
    ASSERT_EQ(parsed.outcome.commands.size(), 3u);
    EXPECT_EQ(parsed.command<CmdPrintBuffer>(0).bufferName, "b");
    EXPECT_EQ(areasOf(parsed.command<CmdPrintBuffer>(0).areas), (Areas{{0, 4}, {8, 4}}));
    EXPECT_EQ(parsed.command<CmdPrintCrc>(1).crcName, "c");
    EXPECT_EQ(parsed.command<CmdPrintHash>(2).text, "h");
    EXPECT_EQ(parsed.command<CmdPrintHash>(2).getCommandKind(), PrintHash);
    EXPECT_EQ(parsed.outcome.lastCommandTokens, "CmdPrintHash_Begin: Begin -> SetName -> End");

    // The outcome holds the trace of the last command alone, so these two need scripts of their
    // own. Only the buffer command's trace head has no _Begin.
    EXPECT_EQ(parse("PRINT_BUFFER b").outcome.lastCommandTokens, "CmdPrintBuffer: Begin -> SetName -> End");
    EXPECT_EQ(parse("PRINT_CRC c").outcome.lastCommandTokens, "CmdPrintCrc_Begin: Begin -> SetName -> End");
}

// Each option string is put behind the same WRITE_FILE head, and the style fields of the other
// formats are compared as well, so a length suffix that lands in the wrong style is noticed.
TEST(WriteFile, FormatsAndExecutionAddress)
{
    struct Case {
        const char* options;
        std::uint32_t format;
        std::uint8_t addressingMode;
        std::uint32_t dataRecordLength;
        std::uint32_t maximumRecordSize;
        std::uint32_t elementsPerLine;
        const char* sectionName;
        bool hasExecutionStartAddress;
        std::uint64_t executionStartAddress;
    };
    // The default lengths are read from a fresh command instead of being written as numbers. The
    // rows thus say "left as constructed", and a changed default does not break them.
    const CmdWriteFile defaults;
    const std::uint32_t length = defaults.intelHexStyle.dataRecordLength;
    const std::uint32_t record = defaults.motorolaStyle.maximumRecordSize;
    const std::uint32_t perLine = defaults.embeddedCStyle.elementsPerLine;
    // A suffix after the format's name sets the length of that format: IntelHexSegment_0x20 stores
    // 0x20, and MotorolaS_0 stores 0 instead of keeping the default. The suffix is an expression,
    // so in IntelHexExtended_16 0x8000 the second number replaces the 16. After plain MotorolaS
    // there is no value to continue, and 0x8000 becomes the address.
    const std::vector<Case> cases{
        {"", Unspecified, 0, length, record, perLine, "", false, 0},
        {"-setFormat = RawBinary", RawBinary, 0, length, record, perLine, "", false, 0},
        {"-setFormat = IntelHexExtended_32", IntelHexExtended, 0, 32, record, perLine, "", false, 0},
        {"-setFormat = IntelHexExtended", IntelHexExtended, 0, length, record, perLine, "", false, 0},
        {"-setFormat = IntelHexSegment_0x20", IntelHexSegment, 1, 0x20, record, perLine, "", false, 0},
        // IntelHexExtended leaves the addressing mode alone
        {"-setFormat = IntelHexSegment -setFormat = IntelHexExtended", IntelHexExtended, 1, length, record, perLine,
         "", false, 0},
        {"-setFormat = IntelHexExtended_32 -setFormat = IntelHexSegment", IntelHexSegment, 1, 32, record, perLine, "",
         false, 0},
        {"-setFormat = MotorolaS_0", MotorolaS, 0, length, 0, perLine, "", false, 0},
        {"-setFormat = MotorolaS", MotorolaS, 0, length, record, perLine, "", false, 0},
        {"-setFormat = EmbeddedC_Assembler_99", EmbeddedC_Assembler, 0, length, record, 99, "", false, 0},
        {"-setFormat=EmbeddedC_Assembler", EmbeddedC_Assembler, 0, length, record, perLine, "", false, 0},
        // a name may consist of digits: this is the section name, no address
        {"-setExecutionAddress = 0x8000", Unspecified, 0, length, record, perLine, "0x8000", false, 0},
        {"-setExecutionAddress = .text", Unspecified, 0, length, record, perLine, ".text", false, 0},
        // a bare value among the options is the execution address
        {"-setFormat = MotorolaS 0x8000", MotorolaS, 0, length, record, perLine, "", true, 0x8000},
        // ... unless it continues the format's value
        {"-setFormat = IntelHexExtended_16 0x8000", IntelHexExtended, 0, 0x8000, record, perLine, "", false, 0},
        {"0x10 0x20", Unspecified, 0, length, record, perLine, "", true, 0x20},
    };
    for (const Case& c : cases) {
        // The braces allow the blank in the file name. The blank before the options is there even
        // when options is empty, which must also parse completely.
        Parsed parsed = parse(std::string("WRITE_FILE {out file.hex} WITH_BUFFERS {a b} ") + c.options);
        const CmdWriteFile command = only<CmdWriteFile>(parsed);
        EXPECT_EQ(command.fileName, "out file.hex") << c.options;
        EXPECT_EQ(std::vector<std::string>(command.exportList.begin(), command.exportList.end()),
                  (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(command.exportFormat, c.format) << c.options;
        EXPECT_EQ(command.intelHexStyle.addressingMode, c.addressingMode) << c.options;
        EXPECT_EQ(command.intelHexStyle.dataRecordLength, c.dataRecordLength) << c.options;
        EXPECT_EQ(command.motorolaStyle.maximumRecordSize, c.maximumRecordSize) << c.options;
        EXPECT_EQ(command.embeddedCStyle.elementsPerLine, c.elementsPerLine) << c.options;
        // The section name and the numeric address come from different script forms and are stored
        // apart. For -setExecutionAddress = 0x8000 the name must be filled while
        // hasExecutionStartAddress stays false.
        EXPECT_EQ(command.embeddedCStyle.sectionName, c.sectionName) << c.options;
        EXPECT_EQ(command.hasExecutionStartAddress, c.hasExecutionStartAddress) << c.options;
        EXPECT_EQ(command.executionStartAddress, c.executionStartAddress) << c.options;
    }
}

// A buffer named twice is exported twice. The trace has SetExecutionStartAddress two times, once
// for the section name sec and once for the bare value 0x100, while the suffix _16 adds no entry
// of its own.
TEST(WriteFile, Trace)
{
    Parsed parsed = parse("WRITE_FILE o.s19 WITH_BUFFERS {a, a} -setFormat = MotorolaS_16 "
                          "-setExecutionAddress = sec 0x100");
    EXPECT_EQ(only<CmdWriteFile>(parsed).exportList.size(), 2u);
    EXPECT_EQ(parsed.outcome.lastCommandTokens,
              "CmdWriteFile: Begin -> SetFileName -> AddBufferToExportList -> AddBufferToExportList -> "
              "SetExportFormatOptionMotorolaS -> SetExecutionStartAddress -> SetExecutionStartAddress -> End");
}

// Used for both the CRC and the hash table. The type numbers are written out here, whereas
// KindTablesTest compares a command with the program's own table; a renumbered row would pass
// there and fails here.
struct TypeCase {
    const char* keyword;
    std::uint32_t type;
    const char* traceEntry;
};

class CrcType : public ::testing::TestWithParam<TypeCase> {};

// -useAreas stands before -setType, so AddArea must come before the type's entry in the trace. The
// two source names also give two AddFromBuffer entries.
TEST_P(CrcType, KeywordStoresItsType)
{
    Parsed parsed = parse(std::string("NEW_CRC c FROM_BUFFERS {a, b} -useAreas = {{0, 4}} -setType = ") +
                          GetParam().keyword);
    const CmdNewCrc command = only<CmdNewCrc>(parsed);
    EXPECT_EQ(command.crcName, "c");
    EXPECT_EQ(std::vector<std::string>(command.sourceBufferNames.begin(), command.sourceBufferNames.end()),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(areasOf(command.areas), (Areas{{0, 4}}));
    EXPECT_EQ(command.crcType, GetParam().type);
    EXPECT_EQ(parsed.outcome.lastCommandTokens,
              std::string("CmdNewCrc: Begin -> SetCrcName -> AddFromBuffer -> AddFromBuffer -> AddArea -> ") +
                  GetParam().traceEntry + "End");
}

// The types run from 1 to 17 without a gap, and a row's trace entry is SetCrc_ followed by the
// keyword.
INSTANTIATE_TEST_SUITE_P(
    Table, CrcType,
    ::testing::Values(TypeCase{"Crc8_Standard", 1, "SetCrc_Crc8_Standard -> "},
                      TypeCase{"Crc8_OnesComplement", 2, "SetCrc_Crc8_OnesComplement -> "},
                      TypeCase{"Crc8_TwosComplement", 3, "SetCrc_Crc8_TwosComplement -> "},
                      TypeCase{"Crc8_Eeprom", 4, "SetCrc_Crc8_Eeprom -> "},
                      TypeCase{"Crc16_Standard", 5, "SetCrc_Crc16_Standard -> "},
                      TypeCase{"Crc16_OnesComplement_BE", 6, "SetCrc_Crc16_OnesComplement_BE -> "},
                      TypeCase{"Crc16_TwosComplement_BE", 7, "SetCrc_Crc16_TwosComplement_BE -> "},
                      TypeCase{"Crc16_Legacy_Rok317_Pym3", 8, "SetCrc_Crc16_Legacy_Rok317_Pym3 -> "},
                      TypeCase{"Crc16_Ccitt", 9, "SetCrc_Crc16_Ccitt -> "},
                      TypeCase{"Crc32_Standard", 10, "SetCrc_Crc32_Standard -> "},
                      TypeCase{"Crc32_Tolm", 11, "SetCrc_Crc32_Tolm -> "},
                      TypeCase{"Crc32_Vector_AUTOSAR", 12, "SetCrc_Crc32_Vector_AUTOSAR -> "},
                      TypeCase{"Crc32_ZEB_AUTOSAR_P4", 13, "SetCrc_Crc32_ZEB_AUTOSAR_P4 -> "},
                      TypeCase{"Crc32_Ethernet_Mpeg2", 14, "SetCrc_Crc32_Ethernet_Mpeg2 -> "},
                      TypeCase{"InterpretAsLittleEndian", 15, "SetCrc_InterpretAsLittleEndian -> "},
                      TypeCase{"InterpretAsBigEndian", 16, "SetCrc_InterpretAsBigEndian -> "},
                      TypeCase{"Crc16_ibm_sdlc", 17, "SetCrc_Crc16_ibm_sdlc -> "}));

class HashType : public ::testing::TestWithParam<TypeCase> {};

// The options come in the opposite order to the CRC test, type first and areas second, and AddArea
// is therefore the last entry before End.
TEST_P(HashType, KeywordStoresItsType)
{
    Parsed parsed = parse(std::string("NEW_HASH h FROM_BUFFER a -setType = ") + GetParam().keyword +
                          " -useAreas = {{1, 2}}");
    const CmdNewHash command = only<CmdNewHash>(parsed);
    EXPECT_EQ(command.hashName, "h");
    EXPECT_EQ(std::vector<std::string>(command.sourceBufferNames.begin(), command.sourceBufferNames.end()),
              (std::vector<std::string>{"a"}));
    EXPECT_EQ(areasOf(command.areas), (Areas{{1, 2}}));
    EXPECT_EQ(command.hashType, GetParam().type);
    EXPECT_EQ(parsed.outcome.lastCommandTokens, std::string("CmdNewHash: Begin -> SetHashName -> AddFromBuffer -> ") +
                                                    GetParam().traceEntry + "AddArea -> End");
}

// traceEntry is spelled out because it cannot be built from the keyword: the Ripemd rows have an
// underscore before the number in the keyword but none in the trace, as in Hash_Ripemd_128 and
// SetHash_Hash_Ripemd128.
INSTANTIATE_TEST_SUITE_P(Table, HashType,
                         ::testing::Values(TypeCase{"Hash_Gost_256", 1, "SetHash_Hash_Gost_256 -> "},
                                           TypeCase{"Hash_Md2", 2, "SetHash_Hash_Md2 -> "},
                                           TypeCase{"Hash_Md4", 3, "SetHash_Hash_Md4 -> "},
                                           TypeCase{"Hash_Md5", 4, "SetHash_Hash_Md5 -> "},
                                           TypeCase{"Hash_Md6", 5, "SetHash_Hash_Md6 -> "},
                                           TypeCase{"Hash_Ripemd_128", 6, "SetHash_Hash_Ripemd128 -> "},
                                           TypeCase{"Hash_Ripemd_160", 7, "SetHash_Hash_Ripemd160 -> "},
                                           TypeCase{"Hash_Ripemd_256", 8, "SetHash_Hash_Ripemd256 -> "},
                                           TypeCase{"Hash_Ripemd_320", 9, "SetHash_Hash_Ripemd320 -> "},
                                           TypeCase{"Hash_Sha1", 10, "SetHash_Hash_Sha1 -> "},
                                           TypeCase{"Hash_Sha2_224", 11, "SetHash_Hash_Sha2_224 -> "},
                                           TypeCase{"Hash_Sha2_256", 12, "SetHash_Hash_Sha2_256 -> "},
                                           TypeCase{"Hash_Sha2_384", 13, "SetHash_Hash_Sha2_384 -> "},
                                           TypeCase{"Hash_Sha2_512", 14, "SetHash_Hash_Sha2_512 -> "},
                                           TypeCase{"Hash_Sha3_224", 15, "SetHash_Hash_Sha3_224 -> "},
                                           TypeCase{"Hash_Sha3_256", 16, "SetHash_Hash_Sha3_256 -> "},
                                           TypeCase{"Hash_Sha3_384", 17, "SetHash_Hash_Sha3_384 -> "},
                                           TypeCase{"Hash_Sha3_512", 18, "SetHash_Hash_Sha3_512 -> "},
                                           TypeCase{"Hash_Shake", 19, "SetHash_Hash_Shake -> "}));

// The names ab, abc, x, yz must come out with lengths 3, 2, 2, 1, whatever their place in the
// script. The trace has one entry for each name and does not show the sorting.
TEST(CallApp, ProgramArgumentsAndSymbolsByDecreasingLength)
{
    Parsed parsed = parse("CALL_APP {my app} WITH_ARGUMENTS {-x \"a b\"} -resolveSymbolsAsHexValue = {ab, abc, x, yz}");
    const CmdCallApp command = only<CmdCallApp>(parsed);
    EXPECT_EQ(command.appLocation, "my app");
    EXPECT_EQ(command.arguments, "-x \"a b\"");
    EXPECT_EQ(command.resolveSymbolNames, (std::vector<std::string>{"abc", "ab", "yz", "x"}));
    EXPECT_EQ(parsed.outcome.lastCommandTokens,
              "CmdCallApp: Begin -> SetAppLocation -> SetArguments -> AddResolveSymbolName -> AddResolveSymbolName -> "
              "AddResolveSymbolName -> AddResolveSymbolName -> End");

    // Quotes are treated differently in the two places: they are removed from the program's
    // location but stay in the arguments, where only enclosing braces are dropped.
    Parsed quoted = parse("CALL_APP \"prog\" WITH_ARGUMENTS \"q r\"");
    EXPECT_EQ(only<CmdCallApp>(quoted).appLocation, "prog");
    EXPECT_EQ(quoted.command<CmdCallApp>().arguments, "\"q r\"");
}

// CALCULATE queues no command itself, and the rule runs on over any text after its value. With no
// further ']' it reaches the end of the script: NEW_BUFFER x and PRINT_TEXT b are swallowed, only
// PRINT_TEXT a is queued, and the parse still counts as complete.
TEST(Calculate, InAScriptSwallowsTheFollowingCommands)
{
    Parsed parsed = parse("PRINT_TEXT a\nCALCULATE [1+2]\nNEW_BUFFER x FROM_VALUES {7}\nPRINT_TEXT b\n");
    EXPECT_TRUE(parsed.outcome.complete);
    ASSERT_EQ(parsed.outcome.commands.size(), 1u);
    EXPECT_EQ(parsed.command<CmdPrintText>().text, "a");

    // A later ']' ends the swallowed stretch and the parse fails there.
    const std::string script = "CALCULATE x\nPRINT_TEXT y [5] NEW_BUFFER z EMPTY ] PRINT_TEXT w";
    // Here the swallowing starts before the bracket too, so PRINT_TEXT y is not queued either, and
    // neither is anything after the point where the parse stops.
    Parsed stopped = parse(script);
    EXPECT_FALSE(stopped.outcome.complete);
    EXPECT_TRUE(stopped.outcome.commands.empty());
    // The search string includes " PRINT" because the script has two closing brackets; the first
    // one, after the 5, is followed by NEW_BUFFER and must not be the one found.
    EXPECT_EQ(stopped.outcome.consumed, script.find("] PRINT"));
}

// A script without commands is a complete parse, not a failure. Vertical tab and form feed count
// as white space along with blank, tab and line ends.
TEST(Script, EmptyAndWhiteSpaceParseWithoutCommands)
{
    for (const char* script : {"", " \t\r\n\v\f "}) {
        Parsed parsed = parse(script);
        EXPECT_TRUE(parsed.outcome.complete);
        EXPECT_TRUE(parsed.outcome.commands.empty());
        EXPECT_EQ(parsed.outcome.lastCommandTokens, "");
    }
}

TEST(Script, CommandsNeedNoWhiteSpaceBetweenThemAndKeepScriptOrder)
{
    // A name runs on over letters, so only a closing brace can end a
    // command right before the next keyword.
    Parsed parsed = parse("PRINT_TEXT {a}NEW_BUFFER c FROM_VALUES {1}FILL_BUFFER c WITH_VALUES {2}PRINT_CRC c");
    // Both checks are ASSERTs because the lines below index the vector with [], which does not
    // check its range.
    ASSERT_TRUE(parsed.outcome.complete);
    ASSERT_EQ(parsed.outcome.commands.size(), 4u);
    EXPECT_EQ(parsed.outcome.commands[0]->getCommandKind(), PrintText);
    EXPECT_EQ(parsed.outcome.commands[1]->getCommandKind(), NewBuffer);
    EXPECT_EQ(parsed.outcome.commands[2]->getCommandKind(), FillBuffer);
    EXPECT_EQ(parsed.outcome.commands[3]->getCommandKind(), PrintCrc);
    // The filler list holds only its own 2, although the NEW_BUFFER directly before it parsed the
    // value 1.
    EXPECT_EQ(parsed.command<CmdFillBuffer>(2).fillValues, std::vector<std::uint32_t>{2});
    // Begin empties what the previous command left.
    EXPECT_EQ(parsed.outcome.lastCommandText, "PRINT_CRC c");
    // Letters and underscores continue a name, so it ends only at the blank: the next keyword
    // becomes part of aPRINT_HASH. The command is queued even so, and its name can be read.
    EXPECT_EQ(parse("PRINT_CRC aPRINT_HASH b").command<CmdPrintCrc>().crcName, "aPRINT_HASH");
}

// Values are collected while a list is parsed and must be dropped when the next command begins.
// Buffer b would otherwise show 1, 2, 3, and the empty list of d would show the 4 and 5 of the
// area before it.
TEST(Script, ValueRegistersDoNotLeakIntoTheNextCommand)
{
    Parsed parsed = parse("NEW_BUFFER a FROM_VALUES {1, 2}\nNEW_BUFFER b FROM_VALUES {3}\n"
                          "NEW_BUFFER c EMPTY -useAreas = {{4, 5}}\nNEW_BUFFER d FROM_VALUES {}");
    ASSERT_TRUE(parsed.outcome.complete);
    EXPECT_EQ(parsed.command<CmdNewBuffer>(1).hexList, std::vector<std::uint32_t>{3});
    EXPECT_TRUE(parsed.command<CmdNewBuffer>(3).hexList.empty());
}

// Names, texts and lists of 100000 items must not cost a level of native recursion for each
// character or value.
TEST(Script, LongLinesParse)
{
    const std::string name(100000, 'n');
    const std::string words(100000, 'w');
    Parsed parsed = parse("PRINT_BUFFER " + name + "\nPRINT_TEXT {" + words + "}\n");
    ASSERT_TRUE(parsed.outcome.complete);
    EXPECT_EQ(parsed.command<CmdPrintBuffer>(0).bufferName, name);
    EXPECT_EQ(parsed.command<CmdPrintText>(1).text, words);

    std::string list = "NEW_BUFFER b FROM_VALUES {";
    // The last item also ends in a comma. It stands directly before the closing brace and must not
    // add a value, so exactly 100000 are expected.
    for (int i = 0; i < 100000; ++i) list += "1,";
    Parsed values = parse(list + "}");
    ASSERT_TRUE(values.outcome.complete);
    EXPECT_EQ(values.command<CmdNewBuffer>().hexList.size(), 100000u);

    // No closing apostrophe follows, so the quoted form cannot match even after reading to the end
    // of this long text. The failure has to be reported in the outcome like that of a short
    // script.
    Parsed unterminated = parse("PRINT_TEXT '" + words + " x");
    EXPECT_FALSE(unterminated.outcome.complete);
}

TEST(PrepareScriptText, CommentsThenSubstitutionsThenVariables)
{
    ScriptParser parser;
    // The comment goes first, so the value is "1"; the line keeps its place.
    std::string text = "SUBSTITUTE NUM WITH 1 // one\nPRINT_TEXT {NUM}\nSUBSTITUTE NUM WITH 2\n"
                       "SUBSTITUTE A WITH B WITH C\nA WITH B\nx SUBSTITUTE TAIL WITH t\n";
    // Of the two lines for NUM the first one counts, which gives {1} and not {2}. In the fourth
    // line the last WITH divides name and value: the name is "A WITH B" and the value C, so the
    // line after it becomes C.
    ASSERT_TRUE(parser.prepareScriptText(text));
    // A removed SUBSTITUTE leaves its line end behind, so later lines keep their numbers. Text in
    // front of it on the same line stays as well, here "x ".
    EXPECT_EQ(text, "\nPRINT_TEXT {1}\n\n\nC\nx \n");
}

// The open parenthesis makes a( an unfinished regular expression. The function returns false and
// prints the message to standard output, which is captured here so that its exact wording can be
// compared.
TEST(PrepareScriptText, InvalidVariableNameIsReported)
{
    ScriptParser parser;
    std::string text = "SUBSTITUTE a( WITH 1\nPRINT_TEXT a\n";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parser.prepareScriptText(text));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Variable name a( is not a valid regular expression !\n");
}

// The variables are held in a std::map, so the order in which a row lists them has no effect; only
// names and values decide the result.
struct VariableCase {
    std::map<std::string, std::string> variables;
    const char* input;
    const char* expected;
};

class TextVariables : public ::testing::TestWithParam<VariableCase> {};

TEST_P(TextVariables, LongestNameFirstEachOnce)
{
    // A copy, because applyTextVariables empties the map it is given and the test parameter is
    // const.
    std::map<std::string, std::string> variables = GetParam().variables;
    std::string text = GetParam().input;
    std::string invalidName;
    ASSERT_TRUE(Parser::applyTextVariables(text, variables, invalidName));
    EXPECT_EQ(text, GetParam().expected);
    EXPECT_TRUE(variables.empty());
}

using Variables = std::map<std::string, std::string>;

// Each name gets one pass, longest first. With S to LONG and LONG to x, the pass for LONG finds
// nothing in "S", and the LONG that S then inserts is not looked at again. With X1 to X2 and X2 to
// q, "X1 X2" first becomes "X1 q" and then "X2 q".
INSTANTIATE_TEST_SUITE_P(
    Table, TextVariables,
    ::testing::Values(
        VariableCase{Variables{{"AB", "x"}, {"A", "y"}}, "AB A", "x y"},
        // a value is seen by the shorter names applied after it
        VariableCase{Variables{{"LONG", "S"}, {"S", "short"}}, "LONG", "short"},
        VariableCase{Variables{{"S", "LONG"}, {"LONG", "x"}}, "S", "LONG"},
        // equal lengths: the greater name first
        VariableCase{Variables{{"X1", "q"}, {"X2", "X1"}}, "X2 X1", "q q"},
        VariableCase{Variables{{"X1", "X2"}, {"X2", "q"}}, "X1 X2", "X2 q"},
        VariableCase{Variables{{"A.B", "v"}}, "AxB A.B", "v v"},
        VariableCase{Variables{{"A", "[$&]"}}, "A", "[A]"},
        // the empty name inserts its value once, at the start, after the others
        VariableCase{Variables{{"", "v"}}, "ab", "vab"}, VariableCase{Variables{{"", "v"}, {"a", "x"}}, "ab", "vxb"},
        VariableCase{Variables{{"^L", "x"}}, "L L\nL", "x L\nx"},
        VariableCase{Variables{}, "unchanged", "unchanged"}));

TEST(TextVariablesInvalid, NameIsHandedBack)
{
    for (const char* name : {"a(", "{VER}", "${VER}", "*VER"}) {
        // LONGER_NAME is valid and longer, so the invalid name is not the first in the order. It
        // must still be the one handed back, and the map must be empty after a failure just as
        // after a success.
        std::map<std::string, std::string> variables{{name, "1"}, {"LONGER_NAME", "2"}};
        std::string text = "LONGER_NAME";
        std::string invalidName;
        EXPECT_FALSE(Parser::applyTextVariables(text, variables, invalidName)) << name;
        EXPECT_EQ(invalidName, name);
        EXPECT_TRUE(variables.empty());
    }
}

// Stands in for a command that runs into a standard exception; what() becomes part of the expected
// message.
class ThrowingCommand : public CmdApi {
public:
    bool execute(Parser::VariableStore&) override { throw std::runtime_error("out of something"); }
    int getCommandKind() override { return PrintText; }
    void setShowMessages(bool) override {}
};

// Leaves a mark in the store, by which the test can tell that execute() really ran and was given
// the caller's own store.
class SucceedingCommand : public CmdApi {
public:
    bool execute(Parser::VariableStore& store) override
    {
        store.crcVariables.insert({"ran", {1}});
        return true;
    }
    int getCommandKind() override { return NewCrc; }
    void setShowMessages(bool) override {}
};

// The exception must not pass through executeGuarded: it becomes the return value false and one
// line on standard output. The succeeding command shows the other path, where the result true is
// passed on and nothing is printed.
TEST(ExecuteGuarded, StandardExceptionBecomesAFailedCommand)
{
    Parser::VariableStore store;
    ThrowingCommand throwing;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Parser::executeGuarded(throwing, store));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: out of something - command aborted.\n");

    // GoogleTest allows one capture of standard output at a time, so the first must have been
    // fetched before the next one starts.
    SucceedingCommand succeeding;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Parser::executeGuarded(succeeding, store));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(store.crcVariables.count("ran"), 1u);
}

// The printed text is the return value, so the verdict of runScript() goes into the reference
// parameter. Capture starts directly before the run and ends directly after it, which leaves no
// other output in the string.
std::string runCaptured(ScriptParser& parser, bool& result)
{
    testing::internal::CaptureStdout();
    result = parser.runScript();
    return testing::internal::GetCapturedStdout();
}

TEST(RunScript, ReadsAPipeToItsEnd)
{
    const QuarnelTest::ScratchFolder scratch;
    const std::string fifo = scratch.file("script");
    // An ASSERT, because without the pipe the writer would create an ordinary file under this name
    // and the test would no longer test a pipe.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until a reader opens it, and writing blocks while it
    // is full. Both ends in one thread would wait forever, so the writer needs its own.
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        // 5000 lines of 62 bytes are 310000 bytes, well above the 65536 that a Linux pipe holds by
        // default. The only command comes after them, so a reader that stops after one partial
        // read would miss it.
        for (int i = 0; i < 5000; ++i) out << "// padding line of a script that is longer than a pipe buffer\n";
        out << "PRINT_TEXT {from a pipe}\r\n";
    });
    ScriptParser parser(fifo, {});
    bool result = false;
    const std::string output = runCaptured(parser, result);
    // A std::thread that is destroyed while still joinable ends the program. Between its start and
    // this line use EXPECT only, since a failing ASSERT would return from the test before the
    // join.
    writer.join();
    EXPECT_TRUE(result);
    // Only the output before the marker word is compared. If the word does not occur, find()
    // returns npos and substr() yields the whole output. The \r of the script's line end must not
    // show up in the printed text.
    EXPECT_EQ(output.substr(0, output.find("Quarnel")), "from a pipe\n\n");
}

TEST(RunScript, CommandLineVariablesBeatSubstitutions)
{
    const QuarnelTest::ScratchFolder scratch;
    const std::string path = scratch.file("script.qs");
    {
        // The inner block closes the stream, and with it writes the buffered text to the file,
        // before the parser reads it.
        std::ofstream out(path, std::ios::binary);
        out << "SUBSTITUTE @A WITH 1\nSUBSTITUTE @B WITH 2\nPRINT_TEXT {@A @B}\n";
    }
    // @A is given both here and in the script. The 5 from the constructor must win over the
    // script's 1, while @B, which only the script defines, still becomes 2.
    ScriptParser parser(path, {{"@A", "5"}});
    bool result = false;
    const std::string output = runCaptured(parser, result);
    EXPECT_TRUE(result);
    EXPECT_EQ(output.substr(0, output.find("Quarnel")), "5 2\n\n");
}

}  // namespace
