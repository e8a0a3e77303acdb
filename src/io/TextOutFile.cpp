#include "io/TextOutFile.h"

#include <algorithm>

#include "platform/TextMode.h"

namespace Io {

namespace {
// The line ends are converted a slice at a time into one small buffer that
// stays in the cache, instead of into a second copy of a file that may run
// to hundreds of megabytes.
constexpr std::size_t SliceSize = std::size_t{128} << 10;
}  // namespace

TextOutStream::TextOutStream(const std::string& fileName) : out(fileName) {}

std::size_t TextOutStream::encode(const char* text, std::size_t size, char* encoded)
{
    return Platform::encodeTextMode(text, size, encoded);
}

void TextOutStream::write(const std::string& text)
{
    if (!slice) slice.reset(new char[2 * SliceSize]);
    for (std::size_t at = 0; at < text.size(); at += SliceSize) {
        const std::size_t count = std::min(SliceSize, text.size() - at);
        out.write(slice.get(), encode(text.data() + at, count, slice.get()));
    }
}

TextOutFile::TextOutFile(const char* name) : File(name) {}

void TextOutFile::writeLines(const std::deque<std::string>& lines)
{
    TextOutStream out(fileName);
    for (const std::string& line : lines) out.write(line);
    out.commit();
}

}  // namespace Io
