#include "io/TextInFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "io/Exceptions.h"
#include "io/TextLines.h"
#include "platform/ParallelTasks.h"
#include "platform/TextMode.h"

namespace Io {

namespace {

// Where readLineBlocks takes its bytes from. A regular file is read by
// several cores at once, each a share of the block at its own offset:
// copying from the system's file cache is otherwise most of what a reader
// does on one core. Any other input is read as the stream it is.
class BlockSource {
public:
    // `in` is open on `name`, with the file layer's checks passed.
    BlockSource(const std::string& name, std::ifstream& in) : in(in)
    {
        descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
            ::close(descriptor);
            descriptor = -1;
        }
        if (descriptor >= 0) size = static_cast<std::uint64_t>(status.st_size);
    }
    ~BlockSource()
    {
        if (descriptor >= 0) ::close(descriptor);
    }
    BlockSource(const BlockSource&) = delete;
    BlockSource& operator=(const BlockSource&) = delete;

    // Fills `into` with up to count bytes and returns how many it got:
    // fewer than count only at the end of the input. Throws when a read fails.
    std::size_t read(char* into, std::size_t count)
    {
        if (descriptor < 0) {
            in.read(into, static_cast<std::streamsize>(count));
            if (in.bad()) throw exception();
            return static_cast<std::size_t>(in.gcount());
        }
        // The shares are cut from what the file is expected to hold from
        // here on (a small file is one share, read on this thread), the
        // last reaching to count in case the file grew since it was measured.
        constexpr std::size_t leastShare = std::size_t{1} << 20;
        const std::size_t expected =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, size > offset ? size - offset : 0));
        const std::size_t shares = std::max<std::size_t>(1, std::min<std::size_t>(8, expected / leastShare));
        const std::size_t each = (expected + shares - 1) / shares;
        const auto shareStart = [&](std::size_t index) { return index == shares ? count : index * each; };
        std::vector<std::size_t> got(shares, 0);
        std::vector<int> failed(shares, 0);
        Platform::runParallelTasks(shares, [&](std::size_t index) {
            const std::size_t from = shareStart(index);
            const std::size_t wanted = shareStart(index + 1) - from;
            std::size_t done = 0;
            while (done < wanted) {
                const ssize_t n = ::pread(descriptor, into + from + done, wanted - done,
                                          static_cast<off_t>(offset + from + done));
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) failed[index] = 1;
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            got[index] = done;
        });
        // The bytes up to the first share that came up short: the file
        // ended there (a file that grew meanwhile gives the rest next time).
        std::size_t total = 0;
        for (std::size_t index = 0; index < shares; ++index) {
            if (failed[index]) throw exception();
            total += got[index];
            if (got[index] < shareStart(index + 1) - shareStart(index)) break;
        }
        offset += total;
        return total;
    }

private:
    std::ifstream& in;
    int descriptor = -1;
    std::uint64_t size = 0;  // of the file when it was opened
    std::uint64_t offset = 0;
};

}  // namespace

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
    BlockSource source(name, in);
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
        std::size_t got = source.read(fresh, size - held);
        if (got < size - held) ended = true;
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
