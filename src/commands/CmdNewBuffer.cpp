#include "commands/CmdNewBuffer.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdNewBuffer::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
