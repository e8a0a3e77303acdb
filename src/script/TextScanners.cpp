#include "script/TextScanners.h"

#include <boost/algorithm/string/trim.hpp>

namespace Parser {

namespace {

const char lineBreaks[] = "\r\n";

// '$' of the patterns: the end of the text or just before a line feed. A lone
// carriage return stops '.' but is no line end.
bool isLineEnd(const std::string& text, std::size_t position)
{
    return position == text.size() || text[position] == '\n';
}

std::size_t endOfDots(const std::string& text, std::size_t from)
{
    const std::size_t stop = text.find_first_of(lineBreaks, from);
    return stop == std::string::npos ? text.size() : stop;
}

}  // namespace

void removeComments(std::string& text)
{
    std::string result;
    std::size_t copyFrom = 0;
    std::size_t searchFrom = 0;
    bool removedAny = false;
    for (;;) {
        const std::size_t start = text.find("//", searchFrom);
        if (start == std::string::npos) break;
        const std::size_t stop = endOfDots(text, start + 2);
        if (!isLineEnd(text, stop)) {
            // A lone carriage return ends '.' here, so no "//" before it on
            // this line can match either.
            searchFrom = stop;
            continue;
        }
        if (!removedAny) result.reserve(text.size());
        removedAny = true;
        result.append(text, copyFrom, start - copyFrom);
        copyFrom = stop;
        searchFrom = stop;
    }
    if (!removedAny) return;
    result.append(text, copyFrom, std::string::npos);
    text.swap(result);
}

bool findSubstitution(const std::string& text, std::size_t from, SubstituteMatch& match)
{
    static const std::string keyword = "SUBSTITUTE ";
    static const std::string separator = " WITH ";
    while (from <= text.size()) {
        const std::size_t start = text.find(keyword, from);
        if (start == std::string::npos) return false;
        const std::size_t nameBegin = start + keyword.size();
        const std::size_t stop = endOfDots(text, nameBegin);
        // Greedy first group: the last " WITH " of the line separates.
        std::size_t with = std::string::npos;
        if (stop - nameBegin >= separator.size()) {
            with = text.rfind(separator, stop - separator.size());
            if (with != std::string::npos && with < nameBegin) with = std::string::npos;
        }
        if (with == std::string::npos || !isLineEnd(text, stop)) {
            // Every later start on this line sees the same line end and no
            // more separators, so it fails as well.
            from = stop;
            continue;
        }
        match.start = start;
        match.nameBegin = nameBegin;
        match.nameEnd = with;
        match.valueBegin = with + separator.size();
        match.end = stop;
        return true;
    }
    return false;
}

void collectSubstitutions(const std::string& text, std::map<std::string, std::string>& variables)
{
    SubstituteMatch match;
    std::size_t from = 0;
    while (findSubstitution(text, from, match)) {
        std::string name = text.substr(match.nameBegin, match.nameEnd - match.nameBegin);
        std::string value = text.substr(match.valueBegin, match.end - match.valueBegin);
        boost::algorithm::trim(name);
        boost::algorithm::trim(value);
        variables.insert(std::make_pair(name, value));
        from = match.end;
    }
}

void removeSubstitutions(std::string& text)
{
    SubstituteMatch match;
    std::size_t from = 0;
    std::size_t copyFrom = 0;
    std::string result;
    bool removedAny = false;
    while (findSubstitution(text, from, match)) {
        removedAny = true;
        result.append(text, copyFrom, match.start - copyFrom);
        copyFrom = match.end;
        from = match.end;
    }
    if (!removedAny) return;
    result.append(text, copyFrom, std::string::npos);
    text.swap(result);
}

}  // namespace Parser
