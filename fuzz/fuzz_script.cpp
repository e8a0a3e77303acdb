// The whole runner on a script text: preparation, parse and every command.
// The script runs in a scratch folder of its own; this build's file layer
// opens relative names without a ".." step only, so every file the script
// names stays inside that folder while '/' reaches the whole language, and
// CALL_APP goes to a command processor that starts nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>


#include "AllocationLimit.h"
#include "ScratchFolder.h"
#include "io/FileAccess.h"
#include "platform/ShellCommand.h"
#include "script/ScriptParser.h"

namespace {

QuarnelFuzz::ScratchFolder* scratch = nullptr;

// Image files that every run finds next to its script, so FROM_FILE reaches
// the readers with real data.
std::vector<std::pair<std::string, std::string>> fixtures;

void startNothing(const std::string&) {}

// A text-variable name is a regular expression, and the backtracking
// matcher takes exponential time on names such as "T+*+H" or "(a|a)(a|a)b"
// that fail after many ways to match. That is the price of the design, not a
// fault to find, so an input is refused when the name part of a SUBSTITUTE
// line (between "SUBSTITUTE " and the line's last " WITH ") holds more than
// two repetition or alternation operators.
bool hasCostlyVariableName(const std::string& text)
{
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::size_t keyword = text.find("SUBSTITUTE ", lineStart);
        if (keyword < lineEnd) {
            const std::size_t with = text.rfind(" WITH ", lineEnd);
            if (with != std::string::npos && with > keyword) {
                std::size_t operators = 0;
                for (std::size_t at = keyword; at < with; ++at) {
                    if (std::strchr("*+?{|", text[at]) != nullptr && text[at] != '\0') ++operators;
                }
                if (operators > 2) return true;
            }
        }
        lineStart = lineEnd + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QuarnelFuzz::ScratchFolder folder("script");
    scratch = &folder;
    for (const char* name : {"small.hex", "small.s19", "tiny.bin", "wide.hex"}) {
        fixtures.emplace_back(name, QuarnelFuzz::readWholeFile(std::string(QUARNEL_TEST_DATA "/readers/") + name));
    }
    // Scripts are free to name any file, so a build that linked the tool's
    // own file layer would let them write anywhere: stop before the first run.
    if (Io::mayOpen("/etc/passwd") || Io::mayOpen("sub/../../x") || !Io::mayOpen("sub/x..y")) {
        std::fputs("fuzz_script: the file layer is not confined to the scratch folder\n", stderr);
        std::abort();
    }
    folder.enter();
    Platform::setCommandProcessor(&startNothing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QuarnelFuzz::AllocationLimit limit(std::size_t(16) << 20);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (hasCostlyVariableName(text)) return -1;
    scratch->clear();
    for (const auto& fixture : fixtures) scratch->writeFile(fixture.first, fixture.second);
    scratch->writeFile("script.qs", text);

    // As main does: the runner reports what the commands do; anything that
    // escapes it is the last-resort message, never an abort.
    try {
        Parser::ScriptParser parser("script.qs", std::map<std::string, std::string>());
        (void)parser.runScript();
    } catch (const std::exception&) {
    }
    return 0;
}
