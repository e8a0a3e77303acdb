#include "script/ExpressionMemo.h"

#include <algorithm>
#include <cstddef>

#include "platform/BigStackThread.h"

namespace Parser {

namespace {

// The work a parse may spend on replays: a floor that every realistic text
// stays far below, and more for longer texts, so the time stays linear.
constexpr std::size_t workFloor = std::size_t(1) << 21;
constexpr std::size_t workPerCharacter = 64;
// What one remembered result costs in memory, counted as work.
constexpr std::size_t resultWork = 16;

}  // namespace

std::uint32_t combineValues(ValueOperator op, std::uint32_t left, std::uint32_t right)
{
    switch (op) {
    case ValueOperator::Add:
        return left + right;
    case ValueOperator::Subtract:
        return left - right;
    case ValueOperator::Multiply:
        return std::uint32_t(std::uint64_t(left) * right);
    case ValueOperator::Divide:
        return right == 0 ? left : left / right;
    case ValueOperator::Modulo:
        return right == 0 ? left : left % right;
    }
    return left;
}

void ExpressionMemo::start(std::size_t textSize, bool enable)
{
    finish();
    enabled = enable;
    if (enabled) failedExpressionSteps.assign(textSize + 1, false);
    workLeft = workFloor + workPerCharacter * textSize;
}

void ExpressionMemo::finish()
{
    abandoned = false;
    depth = 0;
    std::vector<bool>().swap(failedExpressionSteps);
    std::unordered_map<std::size_t, std::size_t>().swap(stepAt);
    std::vector<FailedStep>().swap(steps);
    std::vector<Operation>().swap(recorded);
    std::vector<Operation>().swap(pending);
    results.clear();
}

bool ExpressionMemo::failedAt(std::size_t offset) const
{
    return offset < failedExpressionSteps.size() && failedExpressionSteps[offset];
}

std::size_t ExpressionMemo::beginStep()
{
    if (!enabled) return 0;
    // An outermost step: nothing is left that could fail around the
    // operations of the steps before it.
    if (depth == 0) pending.clear();
    ++depth;
    return pending.size();
}

void ExpressionMemo::endStep(std::size_t mark, std::size_t offset, bool matched)
{
    if (!enabled) return;
    if (depth > 0) --depth;
    if (matched || offset >= failedExpressionSteps.size()) return;
    failedExpressionSteps[offset] = true;
    if (pending.size() <= mark) return;

    // The step's operations become its record; in the operations of the
    // steps around it, one repetition of the record stands for them.
    std::ptrdiff_t height = 0;
    std::ptrdiff_t lowest = 0;
    for (std::size_t at = mark; at < pending.size(); ++at) {
        const Operation& operation = pending[at];
        std::ptrdiff_t taken = 0;
        std::ptrdiff_t given = 1;
        if (operation.kind == Operation::Combine) {
            taken = 2;
        } else if (operation.kind == Operation::Repeat) {
            taken = std::ptrdiff_t(steps[operation.operand].consumed);
            given = std::ptrdiff_t(steps[operation.operand].produced);
        }
        height -= taken;
        lowest = std::min(lowest, height);
        height += given;
    }
    const FailedStep step{recorded.size(), pending.size() - mark, std::size_t(-lowest),
                          std::size_t(height - lowest)};
    recorded.insert(recorded.end(), pending.begin() + std::ptrdiff_t(mark), pending.end());
    pending.resize(mark);
    stepAt[offset] = steps.size();
    pending.push_back(Operation{Operation::Repeat, ValueOperator::Add, steps.size()});
    steps.push_back(step);
}

void ExpressionMemo::replay(std::size_t offset, ValueStack& stack)
{
    if (!enabled || abandoned) return;
    const auto found = stepAt.find(offset);
    if (found == stepAt.end()) return;
    const std::size_t index = found->second;
    pending.push_back(Operation{Operation::Repeat, ValueOperator::Add, index});

    // The values taken, deepest first; below the bottom of the stack they
    // read as 0.
    const std::size_t consumed = steps[index].consumed;
    const std::size_t taken = std::min(consumed, stack.size());
    std::vector<std::uint32_t> values(consumed, 0);
    for (std::size_t at = 0; at < taken; ++at) values[consumed - 1 - at] = stack[at];
    if (!apply(index, values)) {
        abandoned = true;
        return;
    }
    stack.erase(stack.begin(), stack.begin() + std::ptrdiff_t(taken));
    for (const std::uint32_t value : values) stack.push_front(value);
}

bool ExpressionMemo::spend(std::size_t work)
{
    if (work > workLeft) return false;
    workLeft -= work;
    return true;
}

bool ExpressionMemo::apply(std::size_t index, std::vector<std::uint32_t>& values)
{
    const FailedStep step = steps[index];
    if (!spend(step.consumed + step.produced + 1)) return false;
    std::pair<std::size_t, std::vector<std::uint32_t>> key(
        index, std::vector<std::uint32_t>(values.end() - std::ptrdiff_t(step.consumed), values.end()));
    values.resize(values.size() - step.consumed);

    const auto known = results.find(key);
    if (known != results.end()) {
        values.insert(values.end(), known->second.begin(), known->second.end());
        return true;
    }
    // Records nest as deep as the grammar recursed when they were made.
    if (!Platform::stackHasRoom() || !spend(step.count + resultWork)) return false;

    // The record never takes more than its first values: the operands are
    // always there.
    std::vector<std::uint32_t> local = key.second;
    for (std::size_t at = step.first; at < step.first + step.count; ++at) {
        const Operation operation = recorded[at];
        if (operation.kind == Operation::Push) {
            local.push_back(std::uint32_t(operation.operand));
        } else if (operation.kind == Operation::Combine) {
            const std::uint32_t right = local.back();
            local.pop_back();
            local.back() = combineValues(operation.op, local.back(), right);
        } else if (!apply(operation.operand, local)) {
            return false;
        }
    }
    values.insert(values.end(), local.begin(), local.end());
    results.emplace(std::move(key), std::move(local));
    return true;
}

void ExpressionMemo::pushed(std::uint32_t value)
{
    if (enabled && depth > 0) pending.push_back(Operation{Operation::Push, ValueOperator::Add, value});
}

void ExpressionMemo::combined(ValueOperator op)
{
    if (enabled && depth > 0) pending.push_back(Operation{Operation::Combine, op, 0});
}

}  // namespace Parser
