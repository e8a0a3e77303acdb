/*
 * Prints a text after replacing its symbols with values from the store.
 */
#include "commands/CmdPrintText.h"

#include "commands/CommandMessages.h"
#include "commands/SymbolSubstitution.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintText::execute(Parser::VariableStore& store)
{
    // Substitution works on a copy, so `text` keeps its symbols for another execute.
    std::string working = text;
    if (!substituteSymbols(working, resolveSymbolNames, store, showMessages)) return false;
    if (showMessages) printLine(calculator ? calculator->calculate(working) : working);
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
