#include "script/TextVariables.h"

#include <regex>

#include "script/RegexReplace.h"

namespace Parser {

namespace {

// libstdc++ reads the number of a back-reference ("\\12") and the counts of a
// repetition ("{12}", "{1,12}") into a long without checking for overflow,
// so a run of 19 digits or more there is undefined behaviour. Any such
// number is far beyond what it accepts anyway (back-references up to the
// number of groups, repetitions up to its state limit): such a name is
// refused as invalid before it reaches the compiler.
bool holdsOverlongRegexNumber(const std::string& name)
{
    constexpr std::size_t longestSafeRun = 18;
    const auto digitRunAt = [&name](std::size_t at) {
        std::size_t end = at;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
        return end - at;
    };
    bool inBracket = false;
    bool inBrace = false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        if (c == '\\') {
            // "\\0" is the null character, not a back-reference.
            if (at + 1 < name.size() && name[at + 1] != '0' && digitRunAt(at + 1) > longestSafeRun) return true;
            ++at;
        } else if (inBracket) {
            if (c == ']') inBracket = false;
        } else if (c == '[') {
            inBracket = true;
        } else if (c == '{') {
            inBrace = true;
        } else if (c == '}') {
            inBrace = false;
        } else if (inBrace && digitRunAt(at) > longestSafeRun) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
