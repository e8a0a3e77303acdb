#include "commands/CmdPrintBuffer.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintBuffer::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
