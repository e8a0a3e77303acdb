#pragma once

#include <map>
#include <string>

namespace Parser {

// Replaces every text variable in text and empties variables on the way:
// longest name first, among names of equal length the greatest; each name is
// an ECMAScript regular expression (multiline anchors), each value a
// replacement format, and each variable is applied once, to the text as the
// longer ones left it. False, with the name in invalidName, when a name is
// not a valid regular expression; the variables are then emptied as well.
bool applyTextVariables(std::string& text, std::map<std::string, std::string>& variables, std::string& invalidName);

}  // namespace Parser
