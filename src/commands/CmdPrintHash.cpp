#include "commands/CmdPrintHash.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintHash::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
