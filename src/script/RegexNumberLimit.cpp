#include "script/RegexNumberLimit.h"

#include <cstddef>

#include "io/HexDigits.h"

namespace Parser {

// Whether a run of digits is such a number depends on where the scanner
// stands ("\\c[" is a plain '[', "[\\c\\]" ends a bracket expression), so
// this walks the name the way libstdc++'s ECMAScript scanner does. Where
// that scanner would throw, the walk may go on or stop as it likes: the
// name is invalid either way.
bool holdsOverlongRegexNumber(const std::string& name)
{
    constexpr std::size_t longestSafeRun = 18;
    const std::size_t size = name.size();
    std::size_t at = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHexDigit = [](char c) { return Io::hexDigitValue(c) >= 0; };
    const auto digitRun = [&]() {
        const std::size_t first = at;
        while (at < size && isDigit(name[at])) ++at;
        return at - first;
    };
    // With `at` just past a backslash: steps over the escape, true when it
    // is an overlong back-reference.
    const auto overlongEscape = [&]() {
        if (at == size) return false;
        const char c = name[at];
        if (c != '0' && isDigit(c)) return digitRun() > longestSafeRun;  // "\\0" is the null character
        ++at;
        if (c == 'c') {
            if (at < size) ++at;  // "\\cX": X is taken as it stands
        } else if (c == 'x' || c == 'u') {
            for (int left = c == 'x' ? 2 : 4; left > 0 && at < size && isHexDigit(name[at]); --left) ++at;
        }
        return false;
    };

    enum class State { normal, bracket, brace } state = State::normal;
    while (at < size) {
        const char c = name[at++];
        switch (state) {
        case State::normal:
            if (c == '\\') {
                if (overlongEscape()) return true;
            } else if (c == '[') {
                state = State::bracket;
                if (at < size && name[at] == '^') ++at;
            } else if (c == '{') {
                state = State::brace;
            }
            break;
        case State::bracket:
            if (c == ']') {
                state = State::normal;
            } else if (c == '\\') {
                if (overlongEscape()) return true;
            } else if (c == '[' && at < size && (name[at] == '.' || name[at] == ':' || name[at] == '=')) {
                // "[.x.]", "[:x:]" and "[=x=]" run to their own closing pair.
                const std::string closing{name[at], ']'};
                const std::size_t closedAt = name.find(closing, at + 1);
                if (closedAt == std::string::npos) return false;
                at = closedAt + 2;
            }
            break;
        case State::brace:
            if (isDigit(c)) {
                --at;
                if (digitRun() > longestSafeRun) return true;
            } else if (c == '}') {
                state = State::normal;
            } else if (c != ',') {
                return false;
            }
            break;
        }
    }
    return false;
}

}  // namespace Parser
