#pragma once

#include <regex>
#include <string>

namespace Parser {

// Replaces every match of pattern in text by format (ECMAScript format rules),
// left to right. After an empty match the next match must not be empty, so a
// pattern that only matches the empty text inserts format once, at the start.
void regexReplaceInPlace(std::string& text, const std::regex& pattern, const std::string& format);

// Whether name, compiled as an ECMAScript pattern, matches exactly its own
// characters and compiles without fail: not empty, not too long for the
// compiler's state limit, and free of the characters its scanner treats
// apart (^ $ \ . * + ? ( ) [ ] { } | and the null character).
bool isLiteralPattern(const std::string& name);

// What regexReplaceInPlace does with the compiled pattern of a name for which
// isLiteralPattern holds, found by a plain search: the same matches, and the
// format applied by the same rules to a match without groups.
void literalReplaceInPlace(std::string& text, const std::string& name, const std::string& format);

}  // namespace Parser
