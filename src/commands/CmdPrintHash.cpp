#include "commands/CmdPrintHash.h"

#include "commands/CommandMessages.h"
#include "io/HexDigits.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintHash::execute(Parser::VariableStore& store)
{
    // The digest's name lives in the inherited text field; only this class's
    // own message flag counts.
    const auto found = store.hashVariables.find(text);
    if (found == store.hashVariables.end()) return reportMissingName(HashVariablePrefix, text, showMessages);
    if (showMessages) {
        printLine("Hash : " + text);
        printLine("  HashValue: " + Io::toHexString(found->second));
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
