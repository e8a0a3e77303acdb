// PRINT_TEXT's calculator: the value in the text's one bracket pair, found by
// the grammar's CALCULATE rule, replaces the bracket in hexadecimal.

#include <algorithm>

#include "io/HexDigits.h"
#include "platform/BigStackThread.h"
#include "script/ScriptParser.h"

namespace Parser {

std::string ScriptParser::formatHex8(std::uint32_t value)
{
    return Io::toEightDigitHex(value);
}

std::string ScriptParser::calculate(std::string text)
{
    // What an earlier text left behind: a failed parse may leave values on
    // the stack and a command begun.
    deleteCommands();
    resetCommandState();
    expressionStack.clear();
    const std::string source = "CALCULATE " + text;
    std::size_t consumed = 0;
    // Whether the parse succeeds does not matter, only the values collected.
    Platform::runWithBigStack([&] { parseText(source, consumed); });
    deleteCommands();

    const std::size_t openings = std::size_t(std::count(text.begin(), text.end(), '['));
    if (openings == 0 || openings != valueList.size()) return text;
    const std::string replacement = " 0x" + formatHex8(valueList.front());
    for (std::size_t opening = text.find('['); opening != std::string::npos; opening = text.find('[')) {
        const std::size_t closing = text.find(']', opening);
        if (closing == std::string::npos) break;
        // The character before the '[' goes too (the blank of " 0x" stands
        // in for it).
        const std::size_t from = opening == 0 ? 0 : opening - 1;
        text.replace(from, closing - from + 1, replacement);
    }
    return text;
}

}  // namespace Parser
