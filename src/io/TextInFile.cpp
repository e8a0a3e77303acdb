#include "io/TextInFile.h"

#include <cstring>
#include <fstream>
#include <memory>

#include "io/Exceptions.h"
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

std::string TextInFile::readText(const std::string& name)
{
    std::string text;
    readWholeFile(name, text);
    Platform::decodeTextMode(text);
    return text;
}

bool TextInFile::readLineBlocks(const std::string& name, std::size_t blockSize,
                                const std::function<bool(std::string_view block)>& consume, TextWatch* watch)
{
    std::ifstream in;
    openForReading(name, in);
    // Left uninitialised: a small file touches only the pages it fills.
    std::size_t size = blockSize;
    std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t held = 0;  // the start of a line that the block before did not end
    bool anyText = false;
    bool ended = false;
    while (!ended) {
        if (held == size) {
            // One line longer than the block: the room grows for it.
            std::unique_ptr<char[]> larger(new char[2 * size]);
            std::memcpy(larger.get(), buffer.get(), held);
            buffer.swap(larger);
            size *= 2;
        }
        char* const fresh = buffer.get() + held;
        in.read(fresh, static_cast<std::streamsize>(size - held));
        std::size_t got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) throw exception();
        if (!in) ended = true;
        if (watch != nullptr && got > 0 && !watch->see(fresh, got) && !watch->accepts()) break;
        if (const void* ctrlZ = std::memchr(fresh, '\x1A', got)) {
            got = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - fresh);
            ended = true;
        }
        const std::size_t filled = held + got;
        if (filled > 0) anyText = true;
        std::size_t cut = filled;
        if (!ended) {
            // The held part has no line feed, so the last one is among the fresh bytes.
            const void* lastLineFeed = ::memrchr(fresh, '\n', got);
            cut = lastLineFeed == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(lastLineFeed) - buffer.get()) + 1;
        }
        if (cut > 0 && !consume(std::string_view(buffer.get(), cut))) break;
        held = filled - cut;
        std::memmove(buffer.get(), buffer.get() + cut, held);
    }
    return anyText;
}

}  // namespace Io
