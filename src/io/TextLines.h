#pragma once

#include <cstring>
#include <string_view>

namespace Io {

// The lines of a decoded text, walked in place: a line feed ends a line, and
// a text that ends with one has no empty line after it. The record readers
// take tens of megabytes of lines this way instead of one string each.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text(text) {}

    bool empty() const { return text.empty(); }

    // Gives the next line; false once the text is used up.
    bool next(std::string_view& line)
    {
        if (position >= text.size()) return false;
        const char* const begin = text.data() + position;
        const std::size_t rest = text.size() - position;
        const void* lineFeed = std::memchr(begin, '\n', rest);
        const std::size_t length =
            lineFeed == nullptr ? rest : static_cast<std::size_t>(static_cast<const char*>(lineFeed) - begin);
        line = std::string_view(begin, length);
        position += length + 1;
        return true;
    }

    // The last line; only meaningful when the text is not empty.
    std::string_view last() const
    {
        std::size_t end = text.size();
        if (end > 0 && text[end - 1] == '\n') --end;
        const std::size_t lineFeed = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1);
        const std::size_t begin = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
        return text.substr(begin, end - begin);
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

}  // namespace Io
