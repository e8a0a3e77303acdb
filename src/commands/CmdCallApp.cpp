#include "commands/CmdCallApp.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdCallApp::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
