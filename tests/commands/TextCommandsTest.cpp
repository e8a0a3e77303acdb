// PRINT_TEXT, CALL_APP, PRINT_CRC and PRINT_HASH against a store of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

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
#include "script/ScriptCalculator.h"
#include "script/VariableStore.h"
#include "support/CommandRun.h"
#include "support/ScratchFolder.h"

namespace {

using namespace Parser::WrapperLib;

using QuarnelTest::runCommand;
using Result = QuarnelTest::Outcome;

// Gives each test a fresh store with names chosen to collide: "c" is contained in "crc" and "c2",
// "both" exists as CRC and as hash, and "none" is a hash without bytes.
class TextCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.crcVariables["crc"] = {0x26, 0x39, 0xF4, 0xCB};  // 0xCBF43926, least significant first
        store.crcVariables["c"] = {0x05};
        store.crcVariables["c2"] = {0xB1, 0x29};
        store.crcVariables["both"] = {0x11};
        store.hashVariables["both"] = {0x22};
        store.hashVariables["digest"] = {0xDE, 0xAD, 0xBE, 0xEF};
        store.hashVariables["none"] = {};
    }

    // A PRINT_TEXT command as the script builds it: with the script's calculator.
    CmdPrintText printText() const
    {
        CmdPrintText print;
        print.calculator = calculator;
        return print;
    }

    Parser::VariableStore store;
    std::shared_ptr<Parser::ScriptCalculator> calculator = std::make_shared<Parser::ScriptCalculator>();
};

// The bytes print from first to last, 26 39 F4 CB, and are not turned into the number 0xCBF43926.
TEST_F(TextCommands, PrintTextSubstitutesCrcValuesInStoredOrder)
{
    CmdPrintText print = printText();
    print.text = "Checksum: crc";
    print.resolveSymbolNames = {"crc"};
    const Result result = runCommand(print, store);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.output, "Checksum: 0x2639F4CB\n");
}

TEST_F(TextCommands, PrintTextSubstitutionCases)
{
    // Names are replaced one after the other in list order. With "c" first, "c2 c" becomes "0x052
    // 0x05" and "c2" is no longer found, which is no error. For "both" the CRC value wins over the
    // hash. CRC values carry a 0x prefix, hash values do not, and an empty hash inserts nothing.
    struct Case {
        const char* text;
        std::vector<std::string> names;
        const char* printed;
    } cases[] = {
        {"crc crc crc", {"crc"}, "0x2639F4CB 0x2639F4CB 0x2639F4CB\n"},
        {"no symbol here", {"crc"}, "no symbol here\n"},
        // The list holds the names in reverse script order: c2 before c.
        {"c2 c", {"c2", "c"}, "0xB129 0x05\n"},
        {"c2 c", {"c", "c2"}, "0x052 0x05\n"},
        {"both", {"both"}, "0x11\n"},
        {"[digest]", {"digest"}, "[DEADBEEF]\n"},
        {"<none>", {"none"}, "<>\n"},
        // The search resumes after the inserted value: "0x05" is not searched for "c" again.
        {"cc", {"c"}, "0x050x05\n"},
        {"Sum = [1 + 2] units", {}, "Sum = 0x00000003 units\n"},
        // Symbols are substituted before the calculation sees the text.
        {"Value:[c]", {"c"}, "Value 0x00000005\n"},
        {"[1] and [2]", {}, "[1] and [2]\n"},
    };
    // In "Value:[c]" the symbol step gives "Value:[0x05]", and the calculation then puts eight hex
    // digits in place of the brackets and the colon before them. "[DEADBEEF]" and "[1] and [2]"
    // come out unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CmdPrintText print = printText();
        print.text = c.text;
        print.resolveSymbolNames = c.names;
        const Result result = runCommand(print, store);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.output, c.printed);
    }
}

// The first symbol resolves and the second does not. No partly replaced text may appear, just the
// two error lines, and with messages off not even those.
TEST_F(TextCommands, PrintTextWithAMissingSymbolPrintsOnlyTheErrorPair)
{
    CmdPrintText print = printText();
    print.text = "crc missing";
    print.resolveSymbolNames = {"crc", "missing"};
    Result result = runCommand(print, store);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.output, "Error: Symbol Ref Variable missing not found !\nOperation aborted.\n");

    result = runCommand(print, store, false);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.output, "");
}

TEST_F(TextCommands, PrintTextCalculatesOnlyWithACalculator)
{
    CmdPrintText print = printText();
    print.text = "crc [1 + 2]";
    print.resolveSymbolNames = {"crc"};
    EXPECT_EQ(runCommand(print, store).output, "0x2639F4CB 0x00000003\n");
    // Without a calculator the bracket stays as text, while symbols are still replaced.
    print.calculator = nullptr;
    EXPECT_EQ(runCommand(print, store).output, "0x2639F4CB [1 + 2]\n");
}

TEST_F(TextCommands, PrintTextWithoutMessagesPrintsNothing)
{
    CmdPrintText print = printText();
    print.text = "hello";
    const Result result = runCommand(print, store, false);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.output, "");
}

// The CRC line has a 0x prefix and the hash line has none. An empty hash is a success and leaves
// the blank after "HashValue:" at the end of the line.
TEST_F(TextCommands, PrintCrcAndPrintHash)
{
    CmdPrintCrc printCrc;
    printCrc.crcName = "c2";
    Result result = runCommand(printCrc, store);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.output, "Crc : c2\n  CrcValue: 0xB129\n");

    CmdPrintHash printHash;
    printHash.text = "none";
    result = runCommand(printHash, store);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.output, "Hash : none\n  HashValue: \n");

    printHash.text = "digest";
    result = runCommand(printHash, store);
    EXPECT_EQ(result.output, "Hash : digest\n  HashValue: DEADBEEF\n");

    result = runCommand(printHash, store, false);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.output, "");
}

// Each command searches its own map: "digest" exists just as a hash and "c" just as a CRC, so
// either lookup fails although the name is known to the store.
TEST_F(TextCommands, PrintCrcAndPrintHashMissTheOtherMap)
{
    CmdPrintCrc printCrc;
    printCrc.crcName = "digest";
    Result result = runCommand(printCrc, store);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.output, "Error: Crc Variable digest not found !\nOperation aborted.\n");

    CmdPrintHash printHash;
    printHash.text = "c";
    result = runCommand(printHash, store);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.output, "Error: Hash Variable c not found !\nOperation aborted.\n");
}

TEST_F(TextCommands, PrintHashHasAFlagOfItsOwn)
{
    CmdPrintHash printHash;
    printHash.text = "digest";
    // The derived class declares a showMessages that hides the one in CmdPrintText. The setter
    // changes the derived flag, and the base flag, reached by its qualified name, stays false.
    printHash.setShowMessages(true);
    EXPECT_TRUE(printHash.showMessages);
    EXPECT_FALSE(printHash.CmdPrintText::showMessages);
}

TEST_F(TextCommands, CallAppPassesThePathAsOneWordAndTheArgumentsToTheShell)
{
    // A blank, a quote and shell syntax in the path: all of it must stay literal.
    const QuarnelTest::ScratchFolder scratch;
    const std::string dir = scratch.file("call app 'dir'/");
    std::filesystem::create_directories(dir);
    const std::string program = dir + "tool $HOME";
    {
        // The inner block closes the stream before the script is started. Until then its text may
        // still be buffered, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(program);
        // Prints each argument in angle brackets, so the log shows where the shell split the
        // words.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '<%s>' \"$a\"; done\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    CmdCallApp call;
    call.appLocation = program;
    const std::string log = scratch.file("call-app.log");
    // This string is left to the shell: the quotes join "two words" into one argument and the
    // redirection fills the log. The name crc is replaced by its value beforehand.
    call.arguments = "--value crc 'two words' > '" + log + "'";
    call.resolveSymbolNames = {"crc"};
    const Result result = runCommand(call, store);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.output, "Calling: \"" + program + "\" --value 0x2639F4CB 'two words' > '" + log + "'\n");

    // The log is read as soon as runCommand returns, so the command has to wait for the program to
    // end.
    std::ifstream in(log);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "<--value><0x2639F4CB><two words>");
}

TEST_F(TextCommands, CallAppWithAMissingSymbolStartsNothing)
{
    const QuarnelTest::ScratchFolder scratch;
    const std::string marker = scratch.file("call-app-marker");
    CmdCallApp call;
    call.appLocation = "/usr/bin/touch";
    call.arguments = marker;
    // Two names that resolve come before the missing one, so the command must give up even after
    // successful lookups.
    call.resolveSymbolNames = {"crc", "c", "missing"};
    const Result result = runCommand(call, store);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.output, "Error: Symbol Ref Variable missing not found !\nOperation aborted.\n");
    EXPECT_FALSE(std::ifstream(marker).good());
}

// Pins the codes as plain numbers, so renumbering the commands fails here. The calls go through
// CmdApi pointers and thus reach the override of each class.
TEST(CommandKinds, EveryClassReturnsItsCode)
{
    std::vector<std::pair<std::unique_ptr<CmdApi>, int>> commands;
    commands.emplace_back(std::make_unique<CmdNewBuffer>(), 0);
    commands.emplace_back(std::make_unique<CmdFillBuffer>(), 1);
    commands.emplace_back(std::make_unique<CmdPrintBuffer>(), 2);
    commands.emplace_back(std::make_unique<CmdNewCrc>(), 3);
    commands.emplace_back(std::make_unique<CmdPrintCrc>(), 4);
    commands.emplace_back(std::make_unique<CmdNewHash>(), 5);
    commands.emplace_back(std::make_unique<CmdPrintHash>(), 6);
    commands.emplace_back(std::make_unique<CmdWriteFile>(), 7);
    commands.emplace_back(std::make_unique<CmdPrintText>(), 8);
    commands.emplace_back(std::make_unique<CmdCallApp>(), 9);
    for (auto& [command, kind] : commands) EXPECT_EQ(command->getCommandKind(), kind);
}

}  // namespace
