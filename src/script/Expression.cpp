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
    expressionMemo.pushed(value);
}

void ScriptParser::combineTop(ValueOperator op) const
{
    const Operands operands = popOperands(expressionStack);
    expressionStack.push_front(combineValues(op, operands.left, operands.right));
    expressionMemo.combined(op);
}

void ScriptParser::Add() const
{
    combineTop(ValueOperator::Add);
}

void ScriptParser::Subtract() const
{
    combineTop(ValueOperator::Subtract);
}

void ScriptParser::Multiply() const
{
    combineTop(ValueOperator::Multiply);
}

void ScriptParser::Divide() const
{
    combineTop(ValueOperator::Divide);
}

void ScriptParser::Modulo() const
{
    combineTop(ValueOperator::Modulo);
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
