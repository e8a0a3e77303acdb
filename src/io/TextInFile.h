#pragma once

#include <deque>
#include <string>

#include "io/File.h"

namespace Io {

// A text file read whole into lines when constructed (Windows text mode:
// CR LF is one line end, Ctrl-Z ends the text).
class TextInFile : public File {
public:
    explicit TextInFile(const char* fileName);
    ~TextInFile() override = default;

    // The decoded text of a file, before it is split into lines; format
    // detection walks it without building the line list.
    static std::string readText(const std::string& fileName);

    std::deque<std::string> lines;

protected:
    // For the record readers: the decoded text is kept whole in `text` and
    // walked with TextLines, and `lines` stays empty. A string per line
    // would cost an allocation and some 80 bytes for each record.
    struct KeepWholeText {};
    TextInFile(const char* fileName, KeepWholeText);

    // Frees the text once it has been parsed.
    void releaseText() { std::string().swap(text); }

    std::string text;
};

}  // namespace Io
