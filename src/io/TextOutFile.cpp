#include "io/TextOutFile.h"

#include <algorithm>
#include <memory>

#include "io/OutputFileStream.h"
#include "platform/TextMode.h"

namespace Io {

namespace {
// The line ends are converted a slice at a time into one small buffer that
// stays in the cache, instead of into a second copy of a file that may run
// to hundreds of megabytes.
constexpr std::size_t SliceSize = std::size_t{128} << 10;
}  // namespace

TextOutFile::TextOutFile(const char* name) : File(name) {}

void TextOutFile::writeLines(const std::deque<std::string>& lines)
{
    const std::unique_ptr<char[]> encoded(new char[2 * SliceSize]);
    OutputFileStream out(fileName);
    for (const std::string& line : lines) {
        for (std::size_t at = 0; at < line.size(); at += SliceSize) {
            const std::size_t count = std::min(SliceSize, line.size() - at);
            const std::size_t size = Platform::encodeTextMode(line.data() + at, count, encoded.get());
            out.write(encoded.get(), size);
        }
    }
    out.commit();
}

}  // namespace Io
