// The grammar is instantiated here.
#include "script/ScriptParser.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "io/File.h"
#include "platform/BigStackThread.h"
#include "platform/StackOverflowWatch.h"
#include "platform/TextMode.h"
#include "script/ScriptGrammar.h"
#include "script/TextScanners.h"
#include "script/TextVariables.h"

namespace Parser {

namespace {

const char parseErrorTitle[] = "SCRIPT PARSING ERROR DETECTED!  DETAILLED DESCRIPTION FOLLOWS";
const std::string parseErrorRule(61, '-');
constexpr std::uint64_t maximumScriptBytes = 0xFFFFFFFFull;

// The whole script as bytes: a directory cannot be opened (as on Windows), a
// pipe or device is read to its end, but never beyond the largest script
// there is.
bool readScriptFile(const std::string& fileName, std::string& text)
{
    return Io::File::readWholeFileUpTo(fileName, text, maximumScriptBytes);
}

// The closing line of a run, into line (room for 64 characters); its length.
// Made without allocating or locking anything, so that the stop on a stack
// overflow can print it from its signal handler too.
std::size_t formatTotalTimeLine(std::chrono::steady_clock::duration elapsed, char* line)
{
    static const char head[] = "\nQuarnel Total Time: ";
    static const char tail[] = " seconds\n";
    const double seconds = double(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) / 1000.0;
    char* end = std::copy(head, head + sizeof head - 1, line);
    // As a stream writes a double by default: six significant digits.
    end = std::to_chars(end, line + 40, seconds, std::chars_format::general, 6).ptr;
    end = std::copy(tail, tail + sizeof tail - 1, end);
    return std::size_t(end - line);
}

// When the run began, for the stop on a stack overflow, which ends the run
// with the total-time line too.
std::atomic<std::chrono::steady_clock::rep> runStart{0};

void printTotalTimeOnOverflow()
{
    const std::chrono::steady_clock::duration elapsed =
        std::chrono::steady_clock::now().time_since_epoch() - std::chrono::steady_clock::duration(runStart.load());
    char line[64];
    const ssize_t written = write(STDOUT_FILENO, line, formatTotalTimeLine(elapsed, line));
    (void)written;
}

void printTotalTime(std::chrono::steady_clock::time_point start)
{
    char line[64];
    std::cout.write(line, std::streamsize(formatTotalTimeLine(std::chrono::steady_clock::now() - start, line)));
    std::cout << std::flush;
}

}  // namespace

bool executeGuarded(WrapperLib::CmdApi& command, VariableStore& store)
{
    try {
        return command.execute(store);
    } catch (const std::exception& error) {
        std::ostringstream message;
        message << "Error: " << error.what() << " - command aborted.\n";
        std::cout << message.str() << std::flush;
        return false;
    }
}

ScriptParser::ScriptParser(const std::string& scriptFile, const std::map<std::string, std::string>& variables)
    : commandLineVariables(variables), scriptFile(scriptFile)
{
}

ScriptParser::ScriptParser() = default;

// The commands are deleted by the run, not here.
ScriptParser::~ScriptParser() = default;

bool ScriptParser::runScript()
{
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    variableStore.textVariables = commandLineVariables;
    variableStore.crcVariables.clear();
    variableStore.bufferVariables.clear();

    std::string text;
    if (!readScriptFile(scriptFile, text)) {
        std::ostringstream message;
        message << "Could not open input file: " << scriptFile << '\n';
        std::cerr << message.str() << std::flush;
        return false;
    }
    Platform::decodeTextMode(text);

    // From here on every way the run ends prints the total-time line.
    runStart.store(start.time_since_epoch().count());
    Platform::setOverflowEpilogue(showMessages ? &printTotalTimeOnOverflow : nullptr);

    bool prepared = false;
    bool parsed = false;
    std::size_t consumed = 0;
    try {
        // The regular expressions and the grammar recurse deeply on long or
        // deeply nested texts: they run where the stack is large. So do the
        // commands, whose PRINT_TEXT calculations recurse as the parse does:
        // handing each calculation over on its own cost more than it.
        Platform::runWithBigStack([&] {
            prepared = prepareScriptText(text);
            if (!prepared) return;
            lastCommandTokens.clear();
            parsed = parseText(text, consumed);
            if (parsed) executeCommands();
        });
    } catch (...) {
        Platform::setOverflowEpilogue(nullptr);
        deleteCommands();
        throw;
    }

    if (prepared && !parsed && showMessages) {
        reportParseError(text, consumed);
    }
    deleteCommands();
    Platform::setOverflowEpilogue(nullptr);
    if (showMessages) printTotalTime(start);
    return prepared && parsed;
}

void ScriptParser::executeCommands()
{
    for (WrapperLib::CmdApi* command : commands) {
        command->setShowMessages(showMessages);
        executeGuarded(*command, variableStore);
    }
}

bool ScriptParser::prepareScriptText(std::string& text)
{
    removeComments(text);
    collectSubstitutions(text, variableStore.textVariables);
    removeSubstitutions(text);

    std::string invalidName;
    if (!applyTextVariables(text, variableStore.textVariables, invalidName)) {
        std::ostringstream message;
        message << "Error: Variable name " << invalidName << " is not a valid regular expression !\n";
        std::cout << message.str() << std::flush;
        return false;
    }
    return true;
}

bool ScriptParser::parseText(const std::string& text, std::size_t& consumed) const
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    parseBegin = first;
    expressionMemo.start(text.size(), rememberFailedSteps);
    const boost::spirit::classic::parse_info<const char*> result = boost::spirit::classic::parse(first, last, *this);
    expressionMemo.finish();
    consumed = std::size_t(result.stop - first);
    return result.full;
}

bool ScriptParser::expressionStepFailedAt(TextIterator position) const
{
    return expressionMemo.failedAt(std::size_t(position - parseBegin));
}

void ScriptParser::replayExpressionStep(TextIterator position) const
{
    expressionMemo.replay(std::size_t(position - parseBegin), expressionStack);
}

std::size_t ScriptParser::beginExpressionStep() const
{
    return expressionMemo.beginStep();
}

void ScriptParser::endExpressionStep(std::size_t mark, TextIterator position, bool matched) const
{
    expressionMemo.endStep(mark, std::size_t(position - parseBegin), matched);
}

bool ScriptParser::expressionValuesExact() const
{
    return expressionMemo.exact();
}

ScriptParser::ParseOutcome ScriptParser::parseOnly(const std::string& text)
{
    ParseOutcome outcome;
    Platform::runWithBigStack([&] {
        lastCommandTokens.clear();
        outcome.complete = parseText(text, outcome.consumed);
    });
    outcome.lastCommandTokens = lastCommandTokens;
    outcome.lastCommandText = lastCommandText;
    // The queued commands go to the caller; a command begun but never
    // queued is deleted as after a run.
    for (WrapperLib::CmdApi* command : commands) outcome.commands.emplace_back(command);
    if (!commands.empty() && currentCommand == commands.back()) currentCommand = nullptr;
    commands.clear();
    deleteCommands();
    return outcome;
}

void ScriptParser::deleteCommands() const
{
    // At most one command was begun and never queued: the current one,
    // unless it is the last queued command.
    if (currentCommand != nullptr && (commands.empty() || currentCommand != commands.back())) delete currentCommand;
    for (WrapperLib::CmdApi* command : commands) delete command;
    commands.clear();
    currentCommand = nullptr;
}

void ScriptParser::reportParseError(const std::string& text, std::size_t consumed) const
{
    std::size_t line = 1;
    for (std::size_t position = 0; position < consumed; ++position) {
        if (text[position] == '\n') ++line;
    }
    std::ostringstream report;
    report << '\n';
    report << parseErrorRule << '\n' << parseErrorRule << '\n';
    report << parseErrorTitle << '\n';
    report << parseErrorRule << '\n' << parseErrorRule << '\n' << parseErrorRule << '\n';
    report << "SCRIPT PARSING ERROR -> STACK LAST COMMAND: " << '\n';
    report << parseErrorRule << '\n';
    report << lastCommandText << '\n';
    report << parseErrorRule << '\n';
    report << "SCRIPT PARSING ERROR -> STACK LAST COMMAND TOKENS: " << '\n';
    report << parseErrorRule << '\n';
    report << lastCommandTokens << '\n';
    report << "LINE: " << line << '\n';
    std::cout << report.str() << std::flush;
}

}  // namespace Parser
