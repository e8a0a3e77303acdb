#include "io/TextOutFile.h"

#include <fstream>

#include "io/OutputFileStream.h"
#include "platform/TextMode.h"

namespace Io {

TextOutFile::TextOutFile(const char* name) : File(name) {}

void TextOutFile::writeLines(const std::deque<std::string>& lines)
{
    std::ofstream out;
    openForWriting(fileName, out);
    for (const std::string& line : lines) {
        const std::string encoded = Platform::encodeTextMode(line);
        out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    }
    closeAfterWriting(out);
}

}  // namespace Io
