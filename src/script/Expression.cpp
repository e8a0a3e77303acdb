// The value actions: a stack machine that the grammar drives. An operator
// fires after its whole right operand has been parsed, so all operators
// share one precedence and group to the right; arithmetic wraps at 32 bits.

#include "script/ScriptParser.h"

namespace Parser {

namespace {

// The two operands on top of the stack; the grammar accepts texts in which
// an operator has no left operand (a leading sign), which then counts as 0.
struct Operands {
    std::uint32_t left;
    std::uint32_t right;
};

Operands popOperands(std::deque<std::uint32_t>& stack)
{
    Operands operands{0, 0};
    if (!stack.empty()) {
        operands.right = stack.front();
        stack.pop_front();
    }
    if (!stack.empty()) {
        operands.left = stack.front();
        stack.pop_front();
    }
    return operands;
}

}  // namespace

void ScriptParser::PushNumber(std::uint32_t value) const
{
    expressionStack.push_front(value);
}

void ScriptParser::Add() const
{
    const Operands operands = popOperands(expressionStack);
    expressionStack.push_front(operands.left + operands.right);
}

void ScriptParser::Subtract() const
{
    const Operands operands = popOperands(expressionStack);
    expressionStack.push_front(operands.left - operands.right);
}

void ScriptParser::Multiply() const
{
    const Operands operands = popOperands(expressionStack);
    expressionStack.push_front(std::uint32_t(std::uint64_t(operands.left) * operands.right));
}

// Division and remainder by 0 drop the 0 and leave the left operand.
void ScriptParser::Divide() const
{
    const Operands operands = popOperands(expressionStack);
    expressionStack.push_front(operands.right == 0 ? operands.left : operands.left / operands.right);
}

void ScriptParser::Modulo() const
{
    const Operands operands = popOperands(expressionStack);
    expressionStack.push_front(operands.right == 0 ? operands.left : operands.left % operands.right);
}

void ScriptParser::PopValue() const
{
    if (!expressionStack.empty()) valueRegister = expressionStack.front();
    expressionStack.clear();
}

void ScriptParser::AppendValue(TextIterator, TextIterator) const
{
    valueList.push_back(valueRegister);
}

void ScriptParser::SetRangeStart(TextIterator, TextIterator) const
{
    rangeStart = valueRegister;
}

void ScriptParser::SetRangeEnd(TextIterator, TextIterator) const
{
    rangeEnd = valueRegister;
}

}  // namespace Parser
