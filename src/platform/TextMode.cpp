#include "platform/TextMode.h"

#include <algorithm>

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
    std::string encoded;
    encoded.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (const char c : text) {
        if (c == '\n') encoded += '\r';
        encoded += c;
    }
    return encoded;
}

}  // namespace Platform
