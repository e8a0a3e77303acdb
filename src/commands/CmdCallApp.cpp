#include "commands/CmdCallApp.h"

#include "commands/CommandMessages.h"
#include "commands/SymbolSubstitution.h"
#include "platform/ShellCommand.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdCallApp::execute(Parser::VariableStore& store)
{
    std::string working = arguments;
    if (!substituteSymbols(working, resolveSymbolNames, store, showMessages)) return false;
    if (showMessages) printLine("Calling: \"" + appLocation + "\" " + working);

    // The path is one quoted word, so nothing in it is expanded; the arguments
    // go to the shell as written, so redirections and the like keep working.
    Platform::runCommandProcessor(Platform::quoteForShell(appLocation) + " " + working);
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
