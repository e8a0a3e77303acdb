#include "io/TextInFile.h"

#include "platform/TextMode.h"

namespace Io {

TextInFile::TextInFile(const char* name) : File(name)
{
    const std::string text = readText(fileName);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text, begin, end - begin);
        begin = end + 1;
    }
}

std::string TextInFile::readText(const std::string& name)
{
    std::string text;
    readWholeFile(name, text);
    Platform::decodeTextMode(text);
    return text;
}

}  // namespace Io
