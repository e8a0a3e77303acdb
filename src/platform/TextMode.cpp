#include "platform/TextMode.h"

#include <cstring>


namespace Platform {

void decodeTextMode(std::string& bytes)
{
    const std::size_t ctrlZ = bytes.find('\x1A');
    if (ctrlZ != std::string::npos) bytes.resize(ctrlZ);

    // Image files run to tens of megabytes: the text between two carriage
    // returns is moved in one piece, and a text without any (a file written
    // on Linux) is not touched at all.
    char* const data = &bytes[0];
    const std::size_t size = bytes.size();
    const void* firstReturn = std::memchr(data, '\r', size);
    if (firstReturn == nullptr) return;

    std::size_t in = static_cast<std::size_t>(static_cast<const char*>(firstReturn) - data);
    std::size_t out = in;
    while (in < size) {
        // data[in] is a carriage return: it goes only when a line feed follows.
        if (in + 1 < size && data[in + 1] == '\n') {
            ++in;
        } else {
            data[out++] = data[in++];
        }
        const void* nextReturn = std::memchr(data + in, '\r', size - in);
        const std::size_t stop =
            nextReturn == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nextReturn) - data);
        std::memmove(data + out, data + in, stop - in);
        out += stop - in;
        in = stop;
    }
    bytes.resize(out);
}

std::size_t encodeTextMode(const char* text, std::size_t size, char* out)
{
    // Whole lines are copied at a time: the writers hand over tens of
    // megabytes here, and a character-wise loop dominates their run time.
    char* const first = out;
    const char* in = text;
    const char* const end = text + size;
    while (in != end) {
        const char* lineFeed = static_cast<const char*>(std::memchr(in, '\n', static_cast<std::size_t>(end - in)));
        const std::size_t length = static_cast<std::size_t>((lineFeed == nullptr ? end : lineFeed) - in);
        std::memcpy(out, in, length);
        out += length;
        if (lineFeed == nullptr) break;
        *out++ = '\r';
        *out++ = '\n';
        in = lineFeed + 1;
    }
    return static_cast<std::size_t>(out - first);
}

std::string encodeTextMode(const std::string& text)
{
    std::string encoded(2 * text.size(), '\0');
    encoded.resize(encodeTextMode(text.data(), text.size(), &encoded[0]));
    return encoded;
}

}  // namespace Platform
