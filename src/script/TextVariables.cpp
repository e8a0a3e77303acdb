#include "script/TextVariables.h"

#include <regex>

#include "script/RegexNumberLimit.h"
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
        if (isLiteralPattern(chosen->first)) {
            // Such a name compiles and matches only itself: a plain search
            // finds the same matches at a fraction of the cost.
            literalReplaceInPlace(text, chosen->first, chosen->second);
            variables.erase(chosen);
            continue;
        }
        std::regex pattern;
        try {
            if (holdsOverlongRegexNumber(chosen->first)) throw std::regex_error(std::regex_constants::error_badbrace);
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
