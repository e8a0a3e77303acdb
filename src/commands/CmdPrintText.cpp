#include "commands/CmdPrintText.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintText::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
