#include "commands/CmdNewCrc.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdNewCrc::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
