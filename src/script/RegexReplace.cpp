#include "script/RegexReplace.h"

namespace Parser {

void regexReplaceInPlace(std::string& text, const std::regex& pattern, const std::string& format)
{
    // std::regex_replace would insert at every position after an empty
    // match; the runner's rule is different, so the loop is our own.
    const std::string::const_iterator begin = text.cbegin();
    const std::string::const_iterator end = text.cend();
    std::string result;
    std::string::const_iterator copyFrom = begin;
    std::string::const_iterator searchFrom = begin;
    bool previousWasEmpty = false;
    bool replacedAny = false;
    std::smatch match;
    for (;;) {
        auto flags = std::regex_constants::match_default;
        // Without match_prev_avail '^' would match again where a search
        // resumes in the middle of a line.
        if (searchFrom != begin) flags |= std::regex_constants::match_prev_avail;
        if (previousWasEmpty) flags |= std::regex_constants::match_not_null;
        if (!std::regex_search(searchFrom, end, match, pattern, flags)) break;
        if (!replacedAny) result.reserve(text.size());
        replacedAny = true;
        result.append(copyFrom, match[0].first);
        result += match.format(format);
        copyFrom = match[0].second;
        searchFrom = match[0].second;
        previousWasEmpty = match[0].first == match[0].second;
    }
    if (!replacedAny) return;
    result.append(copyFrom, end);
    text.swap(result);
}

}  // namespace Parser
