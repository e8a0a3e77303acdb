#pragma once

#include <string>

namespace Parser {

// True when a text-variable name holds a back-reference number ("\\12") or a
// repetition count ("{12}", "{1,12}") of 19 digits or more. libstdc++ reads
// these into a long without checking for overflow, which is undefined
// behaviour; any such number is far beyond what it accepts anyway
// (back-references up to the number of groups, repetitions up to its state
// limit), so such a name is refused as invalid before it reaches the
// compiler. Every other name keeps libstdc++'s verdict.
bool holdsOverlongRegexNumber(const std::string& name);

}  // namespace Parser
