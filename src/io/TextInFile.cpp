#include "io/TextInFile.h"

#include <string_view>

#include "io/TextLines.h"
#include "platform/TextMode.h"

namespace Io {

TextInFile::TextInFile(const char* name) : File(name)
{
    const std::string whole = readText(fileName);
    TextLines split(whole);
    std::string_view line;
    while (split.next(line)) lines.emplace_back(line);
}

TextInFile::TextInFile(const char* name, KeepWholeText) : File(name), text(readText(fileName)) {}

std::string TextInFile::readText(const std::string& name)
{
    std::string text;
    readWholeFile(name, text);
    Platform::decodeTextMode(text);
    return text;
}

}  // namespace Io
