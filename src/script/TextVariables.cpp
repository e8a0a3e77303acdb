#include "script/TextVariables.h"

#include <regex>

#include "script/RegexReplace.h"

namespace Parser {

bool applyTextVariables(std::string& text, std::map<std::string, std::string>& variables, std::string& invalidName)
{
    while (!variables.empty()) {
        // The map runs in ascending order, so ">=" keeps the greatest name
        // among the longest.
        auto chosen = variables.begin();
        for (auto entry = variables.begin(); entry != variables.end(); ++entry) {
            if (entry->first.size() >= chosen->first.size()) chosen = entry;
        }
        std::regex pattern;
        try {
            pattern.assign(chosen->first, std::regex::ECMAScript | std::regex::multiline);
        } catch (const std::regex_error&) {
            invalidName = chosen->first;
            variables.clear();
            return false;
        }
        regexReplaceInPlace(text, pattern, chosen->second);
        variables.erase(chosen);
    }
    return true;
}

}  // namespace Parser
