#pragma once

#include <regex>
#include <string>

namespace Parser {

// Replaces every match of pattern in text by format (ECMAScript format rules),
// left to right. After an empty match the next match must not be empty, so a
// pattern that only matches the empty text inserts format once, at the start.
void regexReplaceInPlace(std::string& text, const std::regex& pattern, const std::string& format);

}  // namespace Parser
