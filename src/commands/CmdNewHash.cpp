#include "commands/CmdNewHash.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdNewHash::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
