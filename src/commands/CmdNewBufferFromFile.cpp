#include "commands/CmdNewBuffer.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

// Placeholder until the file readers are in place: no file can be read yet.
bool CmdNewBuffer::executeFromFile(Parser::VariableStore&, const Buffer::MemoryArea&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
