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

    // A text as the file holds it (see TextInFile::readLineBlocks): the
    // carriage return of a CR LF is not part of its line, as decoding the
    // text mode would have removed it.
    struct FileForm {};
    TextLines(std::string_view text, FileForm) : text(text), fileForm(true) {}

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
        position += length + 1;
        const bool returnBeforeLineFeed = fileForm && lineFeed != nullptr && length > 0 && begin[length - 1] == '\r';
        line = std::string_view(begin, returnBeforeLineFeed ? length - 1 : length);
        return true;
    }

    // The last line that holds anything other than blanks, tabs and carriage
    // returns: lines of only those after it (as editors and some tools leave
    // at a file's end) are passed over. An empty view at the text's end when
    // no line holds anything else.
    std::string_view lastFilled() const
    {
        const std::size_t content = text.find_last_not_of(" \t\r\n");
        if (content == std::string_view::npos) return text.substr(text.size());
        const std::size_t lineFeedBefore = text.rfind('\n', content);
        const std::size_t begin = lineFeedBefore == std::string_view::npos ? 0 : lineFeedBefore + 1;
        const std::size_t lineFeedAfter = text.find('\n', content);
        const std::size_t end = lineFeedAfter == std::string_view::npos ? text.size() : lineFeedAfter;
        return text.substr(begin, end - begin);
    }

private:
    std::string_view text;
    std::size_t position = 0;
    bool fileForm = false;
};

}  // namespace Io
