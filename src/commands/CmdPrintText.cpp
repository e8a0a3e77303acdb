#include "commands/CmdPrintText.h"

#include "commands/CommandMessages.h"
#include "commands/SymbolSubstitution.h"
#include "script/ScriptParser.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintText::execute(Parser::VariableStore& store)
{
    std::string working = text;
    if (!substituteSymbols(working, resolveSymbolNames, store, showMessages)) return false;
    if (showMessages) {
        // A parser of its own: the run's store is neither seen nor changed.
        Parser::ScriptParser calculator;
        printLine(calculator.calculate(working));
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
