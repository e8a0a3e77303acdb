#include "platform/TextMode.h"

#include <algorithm>
#include <cstring>

namespace Platform {

void decodeTextMode(std::string& bytes)
{
    const std::size_t ctrlZ = bytes.find('\x1A');
    if (ctrlZ != std::string::npos) bytes.resize(ctrlZ);

    std::size_t out = 0;
    const std::size_t size = bytes.size();
    for (std::size_t in = 0; in < size; ++in) {
        const char c = bytes[in];
        if (c == '\r' && in + 1 < size && bytes[in + 1] == '\n') continue;
        bytes[out++] = c;
    }
    bytes.resize(out);
}

std::string encodeTextMode(const std::string& text)
{
    // Whole lines are copied at a time: the writers hand over tens of
    // megabytes here, and a character-wise append dominates their run time.
    std::string encoded;
    encoded.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    const char* in = text.data();
    const char* const end = in + text.size();
    while (in != end) {
        const char* lineFeed = static_cast<const char*>(std::memchr(in, '\n', static_cast<std::size_t>(end - in)));
        if (lineFeed == nullptr) {
            encoded.append(in, end);
            break;
        }
        encoded.append(in, lineFeed);
        encoded.append("\r\n", 2);
        in = lineFeed + 1;
    }
    return encoded;
}

}  // namespace Platform
