#include "commands/CmdPrintCrc.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintCrc::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
