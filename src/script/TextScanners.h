#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace Parser {

// Hand-written matchers for the runner's two fixed line patterns. They have
// exactly the meaning of the ECMAScript patterns "//.*$" and
// "SUBSTITUTE (.*) WITH (.*)$" ('.' stops at line feed and carriage return,
// '$' matches before a line feed or at the end of the text), but run in one
// pass and without recursion, whatever the length of a line.

// One match of the SUBSTITUTE line pattern: [start, end) is the whole match,
// the groups are [nameBegin, nameEnd) and [valueBegin, end).
struct SubstituteMatch {
    std::size_t start;
    std::size_t nameBegin;
    std::size_t nameEnd;
    std::size_t valueBegin;
    std::size_t end;
};

// Removes every "//" and the rest of its line; the line feed stays.
void removeComments(std::string& text);

// Searches the SUBSTITUTE line pattern from position from; false when there
// is no further match.
bool findSubstitution(const std::string& text, std::size_t from, SubstituteMatch& match);

// Inserts (trimmed name, trimmed value) of every SUBSTITUTE line into
// variables; a name already present keeps its value.
void collectSubstitutions(const std::string& text, std::map<std::string, std::string>& variables);

// Removes every SUBSTITUTE match, from "SUBSTITUTE" to the line end.
void removeSubstitutions(std::string& text);

}  // namespace Parser
