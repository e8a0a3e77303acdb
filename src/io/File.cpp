#include "io/File.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "io/Exceptions.h"
#include "io/FileAccess.h"
#include "platform/LargePages.h"

namespace Io {

namespace {

// Windows refuses to open a directory as a file; Linux would open it and fail
// at the first read, so it is refused here before opening.
bool isDirectory(const std::string& name)
{
    std::error_code error;
    return std::filesystem::is_directory(name, error);
}

bool isRegularFile(const std::string& name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

template <typename Container>
std::uint64_t readUpTo(std::istream& in, Container& contents, std::uint64_t limit, bool& held)
{
    // Pieces of a mebibyte keep the calls few on a device that never ends.
    constexpr std::uint64_t chunk = std::uint64_t{1} << 20;
    const std::size_t base = contents.size();
    std::vector<char> uncounted;  // where the bytes go once they are no longer held
    std::uint64_t seen = 0;
    held = true;
    while (seen <= limit) {
        // Nothing more to come: the room is not grown for it (growing would
        // copy a whole script that was read by its size).
        if (in.peek() == std::char_traits<char>::eof()) break;
        const std::size_t want = static_cast<std::size_t>(std::min(chunk, limit + 1 - seen));
        char* into = nullptr;
        if (held) {
            try {
                // Room grows by doubling but never beyond the limit, which a
                // doubling of 2 GiB would pass by gigabytes.
                const std::size_t needed = base + static_cast<std::size_t>(seen) + want;
                if (needed > contents.capacity()) {
                    const std::uint64_t doubled = std::max<std::uint64_t>(needed, 2 * std::uint64_t{contents.capacity()});
                    contents.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(doubled, base + limit + 1)));
                }
                contents.resize(needed);
                into = &contents[base + static_cast<std::size_t>(seen)];
            } catch (const std::bad_alloc&) {
                Container().swap(contents);
                held = false;
            }
        }
        if (!held) {
            uncounted.resize(static_cast<std::size_t>(chunk));
            into = uncounted.data();
        }
        in.read(into, static_cast<std::streamsize>(want));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        seen += got;
        if (got < want) break;
    }
    // The byte that showed the input to be longer than the limit is not kept.
    if (held) contents.resize(base + static_cast<std::size_t>(std::min(seen, limit)));
    return seen;
}

bool tryOpenFile(const std::string& name, std::ifstream& in)
{
    if (!mayOpen(name) || isDirectory(name)) return false;
    in.open(name, std::ios::in | std::ios::binary);
    return in.is_open();
}

void openFile(const std::string& name, std::ifstream& in)
{
    if (!tryOpenFile(name, in)) throw bad_open();
}

template <typename Container>
void readInto(const std::string& name, Container& contents)
{
    contents.clear();
    std::ifstream in;
    openFile(name, in);

    if (isRegularFile(name)) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size < 0 || !in) throw exception();
        contents.reserve(static_cast<std::size_t>(size));
        Platform::preferLargePages(contents.data(), contents.capacity());
        contents.resize(static_cast<std::size_t>(size));
        if (size > 0) {
            in.read(&contents[0], size);
            // A short read must not pass the unread rest off as file bytes.
            if (in.gcount() != size) throw exception();
        }
        return;
    }

    // Pipes and devices have no size to ask for: read until the end.
    const std::size_t chunk = 1u << 16;
    std::size_t used = 0;
    for (;;) {
        contents.resize(used + chunk);
        in.read(&contents[used], static_cast<std::streamsize>(chunk));
        used += static_cast<std::size_t>(in.gcount());
        if (!in) break;
    }
    contents.resize(used);
    if (in.bad()) throw exception();
}

}  // namespace

File::File(const char* name) : fileName(name ? name : "") {}

void File::readWholeFile(const std::string& name, std::string& contents)
{
    readInto(name, contents);
}

void File::readWholeFile(const std::string& name, std::vector<char>& contents)
{
    readInto(name, contents);
}

std::uint64_t File::readUnknownSize(std::istream& in, std::string& contents, std::uint64_t limit, bool& held)
{
    return readUpTo(in, contents, limit, held);
}

std::uint64_t File::readUnknownSize(std::istream& in, std::vector<char>& contents, std::uint64_t limit, bool& held)
{
    return readUpTo(in, contents, limit, held);
}

bool File::readWholeFileUpTo(const std::string& name, std::string& contents, std::uint64_t limit)
{
    contents.clear();
    std::ifstream in;
    if (!tryOpenFile(name, in)) return false;
    if (isRegularFile(name)) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0) {
            contents.resize(static_cast<std::size_t>(size));
            in.read(&contents[0], size);
            // A file that shrank meanwhile holds what could be read.
            contents.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    if (in.good()) {
        // Whatever the size missed (a growing file, or no size at all), up to
        // the limit: an endless device is refused when it has passed that,
        // not read until memory ends.
        const std::uint64_t room = contents.size() < limit ? limit - contents.size() : 0;
        bool held = true;
        if (readUpTo(in, contents, room, held) > room) return false;
        if (!held) throw std::bad_alloc();
    }
    return !in.bad();
}

void File::openForReading(const std::string& name, std::ifstream& in)
{
    openFile(name, in);
}

bool File::regularFileSize(const std::string& name, std::uint64_t& size)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    const std::uintmax_t bytes = std::filesystem::file_size(name, error);
    if (error) return false;
    size = bytes;
    return true;
}

void File::readRange(const std::string& name, std::uint64_t offset, std::size_t count, char* destination)
{
    std::ifstream in;
    openFile(name, in);
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    if (!in) throw exception();
    in.read(destination, static_cast<std::streamsize>(count));
    // A file that shrank since it was measured has no bytes to offer there.
    if (static_cast<std::size_t>(in.gcount()) != count) throw exception();
}

void File::readInPieces(const std::string& name,
                        const std::function<bool(const char* bytes, std::size_t count)>& consume)
{
    std::ifstream in;
    openFile(name, in);
    std::vector<char> piece(PieceSize);
    for (;;) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const std::size_t count = static_cast<std::size_t>(in.gcount());
        if (in.bad()) throw exception();
        if (count > 0 && !consume(piece.data(), count)) return;
        if (!in) return;
    }
}

}  // namespace Io
