#include "commands/CmdFillBuffer.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdFillBuffer::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser

void Parser::WrapperLib::CmdFillBuffer::setFillString(const std::string& text)
{
    fillValues.assign(text.begin(), text.end());
    for (auto& value : fillValues) value &= 0xFFu;
    fillKind = WithString;
}
