#include "script/RegexReplace.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

namespace Parser {

namespace {

// libstdc++ refuses a pattern of more than 100,000 states; a literal costs
// one state a character and a few more, so names up to this length always
// compile.
constexpr std::size_t longestLiteralPattern = 1000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// match_results::format with ECMAScript rules for a match without groups at
// text[matchBegin, matchEnd) found by a search that began at prefixBegin:
// "$$" is '$', "$&" (and "$0", "$00") the match, "$`" what lay between the
// search start and the match, "$'" the rest of the text; "$" and one or two
// digits naming a group give nothing; any other '$' stands for itself.
void appendFormatted(std::string& out, const std::string& format, const std::string& text, std::size_t prefixBegin,
                     std::size_t matchBegin, std::size_t matchEnd)
{
    const char* first = format.data();
    const char* const last = first + format.size();
    for (;;) {
        const char* next = std::find(first, last, '$');
        if (next == last) break;
        out.append(first, next);
        if (++next == last) {
            out += '$';
        } else if (*next == '$') {
            out += '$';
            ++next;
        } else if (*next == '&') {
            out.append(text, matchBegin, matchEnd - matchBegin);
            ++next;
        } else if (*next == '`') {
            out.append(text, prefixBegin, matchBegin - prefixBegin);
            ++next;
        } else if (*next == '\'') {
            out.append(text, matchEnd, std::string::npos);
            ++next;
        } else if (isDigit(*next)) {
            int number = *next - '0';
            if (++next != last && isDigit(*next)) number = number * 10 + (*next++ - '0');
            if (number == 0) out.append(text, matchBegin, matchEnd - matchBegin);
        } else {
            out += '$';
        }
        first = next;
    }
    out.append(first, last);
}

}  // namespace

bool isLiteralPattern(const std::string& name)
{
    static const char special[] = "^$\\.*+?()[]{}|";
    if (name.empty() || name.size() > longestLiteralPattern) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '\0' || std::memchr(special, c, sizeof special - 1) != nullptr; });
}

void literalReplaceInPlace(std::string& text, const std::string& name, const std::string& format)
{
    // Names of a script often begin like its keywords do ("FILL_..."), which
    // a search for the first character would stop at again and again.
    const std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher(name.begin(), name.end());
    const auto find = [&](std::size_t from) {
        const auto found = std::search(text.cbegin() + static_cast<std::ptrdiff_t>(from), text.cend(), searcher);
        return found == text.cend() ? std::string::npos : static_cast<std::size_t>(found - text.cbegin());
    };
    std::size_t at = find(0);
    if (at == std::string::npos) return;
    const bool plainFormat = format.find('$') == std::string::npos;
    std::string result;
    result.reserve(text.size());
    std::size_t copyFrom = 0;
    while (at != std::string::npos) {
        result.append(text, copyFrom, at - copyFrom);
        if (plainFormat) {
            result += format;
        } else {
            appendFormatted(result, format, text, copyFrom, at, at + name.size());
        }
        copyFrom = at + name.size();
        at = find(copyFrom);
    }
    result.append(text, copyFrom, std::string::npos);
    text.swap(result);
}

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
