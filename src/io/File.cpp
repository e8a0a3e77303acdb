#include "io/File.h"

#include <filesystem>
#include <fstream>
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
void readInto(const std::string& name, Container& contents)
{
    contents.clear();
    if (!mayOpen(name) || isDirectory(name)) throw bad_open();
    std::ifstream in(name, std::ios::in | std::ios::binary);
    if (!in.is_open()) throw bad_open();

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

void File::readInPieces(const std::string& name,
                        const std::function<bool(const char* bytes, std::size_t count)>& consume)
{
    if (!mayOpen(name) || isDirectory(name)) throw bad_open();
    std::ifstream in(name, std::ios::in | std::ios::binary);
    if (!in.is_open()) throw bad_open();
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
