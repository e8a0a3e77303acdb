#pragma once

#include <string>

#include "commands/TextCalculator.h"
#include "script/ScriptParser.h"

namespace Parser {

// PRINT_TEXT's calculator: a parser of its own, apart from the run's, so the
// run's store is neither seen nor changed. One parser serves every text of a
// run, each calculation starting from the state of a fresh one: building the
// grammar again for every line cost far more than the calculation itself.
class ScriptCalculator : public WrapperLib::TextCalculator {
public:
    std::string calculate(const std::string& text) override { return parser.calculate(text); }

private:
    ScriptParser parser;
};

}  // namespace Parser
