#pragma once

// What the grammar's expression steps did where they failed, kept for one
// parse. A step tried again at a position where it failed fails again (the
// grammar does not depend on what the actions did), so it is not parsed
// again: without that, every enclosing level retries an unclosed '(' and
// the parse time grows threefold with each level. But a failed step has
// fired its value actions all the same (actions are never undone), and its
// retry fires them again; so the memo keeps what each failed step did to the
// value stack and does it again in place of the retry.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Parser {

enum class ValueOperator : std::uint8_t { Add, Subtract, Multiply, Divide, Modulo };

// left op right, wrapping at 32 bits; division and remainder by 0 drop the 0
// and leave the left operand.
std::uint32_t combineValues(ValueOperator op, std::uint32_t left, std::uint32_t right);

class ExpressionMemo {
public:
    // The value stack of the grammar; its front is the top.
    typedef std::deque<std::uint32_t> ValueStack;

    // A new parse of a text of textSize characters. Not enabled, every step
    // is parsed wherever it is tried, as the grammar alone does (tests
    // compare the two; its time grows threefold per unclosed level).
    void start(std::size_t textSize, bool enabled);
    // The parse is over: its memory is given back.
    void finish();

    // A step at offset failed before; replay does what it did to stack.
    bool failedAt(std::size_t offset) const;
    void replay(std::size_t offset, ValueStack& stack);

    // Around each step that is parsed: beginStep gives the mark that its
    // endStep needs.
    std::size_t beginStep();
    void endStep(std::size_t mark, std::size_t offset, bool matched);

    // The value actions, as they change the stack.
    void pushed(std::uint32_t value);
    void combined(ValueOperator op);

    // False once a replay needed more work than the parse may spend (a few
    // operations per character of text, and a floor for short texts): from
    // then on the values of this parse are unknown. Only texts made to
    // multiply the retries get there.
    bool exact() const { return !abandoned; }

private:
    struct Operation {
        enum Kind : std::uint8_t { Push, Combine, Repeat };
        Kind kind;
        ValueOperator op;
        std::size_t operand;  // the number pushed, or the step repeated (index in steps)
    };

    // A failed step as the value stack sees it: it takes the top `consumed`
    // values (missing ones read as 0, as the operators read them) and leaves
    // `produced` values in their place.
    struct FailedStep {
        std::size_t first;  // its operations in `recorded`
        std::size_t count;
        std::size_t consumed;
        std::size_t produced;
    };

    // Applies step index to the top of values, which holds at least the
    // values it consumes. False when the work allowed is spent.
    bool apply(std::size_t index, std::vector<std::uint32_t>& values);
    bool spend(std::size_t work);

    bool enabled = true;
    bool abandoned = false;
    std::size_t depth = 0;  // steps being parsed, one inside the other
    std::size_t workLeft = 0;
    std::vector<bool> failedExpressionSteps;
    // Only failed steps that did something have an entry.
    std::unordered_map<std::size_t, std::size_t> stepAt;
    std::vector<FailedStep> steps;
    std::vector<Operation> recorded;
    // The operations of the steps being parsed, innermost last.
    std::vector<Operation> pending;
    // The same step applied to the same values gives the same values: texts
    // whose retries multiply with nesting mostly repeat earlier ones.
    std::map<std::pair<std::size_t, std::vector<std::uint32_t>>, std::vector<std::uint32_t>> results;
};

}  // namespace Parser
