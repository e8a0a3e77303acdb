#include "io/OutputFileStream.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "io/Exceptions.h"
#include "io/FileAccess.h"
#include "platform/TemporaryFileGuard.h"

namespace Io {

namespace {

constexpr long ProcFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC
constexpr int MaximumLinks = 40;         // as the kernel follows them

// `path` cut into its folder and its last part; false when the last part
// names no file of its own ("dir/", ".", "..").
bool splitPath(const std::string& path, std::string& folder, std::string& name)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    return !name.empty() && name != "." && name != "..";
}

bool isOnProcFileSystem(const std::string& folder)
{
    struct statfs about {};
    return ::statfs(folder.c_str(), &about) == 0 && about.f_type == ProcFileSystem;
}

// Follows the symbolic links of the last part, as opening would, to the name
// of the file finally written, which may not exist yet (a dangling link).
// False where that name cannot be had: a loop, or a link in /proc such as
// /dev/stdout leads to, whose text is no path to the open file.
bool resolveLinks(std::string& path)
{
    for (int depth = 0; depth < MaximumLinks; ++depth) {
        struct stat about {};
        if (::lstat(path.c_str(), &about) != 0 || !S_ISLNK(about.st_mode)) return true;
        std::string folder, name;
        if (!splitPath(path, folder, name) || isOnProcFileSystem(folder)) return false;
        std::vector<char> target(static_cast<std::size_t>(about.st_size) + 2);
        for (;;) {
            const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            if (length < 0) return false;
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            target.resize(2 * target.size());
        }
        const std::string text(target.begin(), target.end());
        path = !text.empty() && text[0] == '/' ? text : folder + "/" + text;
    }
    return false;
}

// A file mounted over another name (a single file bound into a container)
// cannot be renamed over; it is written in place, as it always was.
bool isMountedOver(int descriptor)
{
    struct statx about {};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &about) != 0) return false;
    return (about.stx_attributes_mask & about.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Errors of creating the temporary file that opening the target in place
// would run into as well, or that only the folder has (no write permission
// there): in place the write then works or fails as it always did. Others,
// such as a full disk or quota, fail the write and leave the file alone.
bool mayWriteInPlace(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOENT || error == ENOTDIR ||
           error == EOPNOTSUPP || error == EINVAL;
}

// `.NAME.XXXXXX`, so that a leftover (after SIGKILL) says where it came
// from; NAME is shortened where the whole would be too long a file name.
std::string temporaryNameFor(const std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
    std::string temporary = "." + name.substr(0, NAME_MAX - 8) + ".";
    for (int i = 0; i < 6; ++i) temporary += Letters[letter(random)];
    return temporary;
}

}  // namespace

OutputFileStream::OutputFileStream(const std::string& fileName)
{
    Platform::prepareFileReplacement();
    if (!mayOpen(fileName)) throw bad_open();
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) throw bad_open();
    try {
        if (!openReplacement(fileName)) openInPlace(fileName);
    } catch (...) {
        // Out of memory half way, say: no descriptor and no file stays.
        discard();
        throw;
    }
}

bool OutputFileStream::openReplacement(const std::string& fileName)
{
    std::string resolved = fileName;
    std::string folderName;
    if (!resolveLinks(resolved) || !splitPath(resolved, folderName, targetName)) return false;

    bool exists = false;
    mode_t keptMode = 0;
    struct stat about {};
    if (::stat(resolved.c_str(), &about) == 0) {
        if (!S_ISREG(about.st_mode)) return false;
        // A file that could not be opened for writing must not be replaced
        // either. O_NONBLOCK: should a FIFO have taken its place meanwhile.
        const int probe = ::open(resolved.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) throw bad_open();
        struct stat opened {};
        const bool known = ::fstat(probe, &opened) == 0;
        const bool mounted = known && isMountedOver(probe);
        ::close(probe);
        if (!known) throw bad_open();
        if (!S_ISREG(opened.st_mode) || mounted) return false;
        exists = true;
        keptMode = opened.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    folder = ::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    struct stat folderAbout {};
    if (exists && (::fstat(folder, &folderAbout) != 0 || folderAbout.st_dev != about.st_dev)) {
        ::close(folder);
        folder = -1;
        return false;
    }
    // Created 0600 where the mode of an existing file follows, so that no
    // one else can open the new contents before they carry the old bits;
    // a new file is created the way opening it directly would create it.
    const mode_t creationMode = exists ? 0600 : 0666;
    int failure = EEXIST;
    for (int attempt = 0; attempt < 100 && failure == EEXIST; ++attempt) {
        std::string candidate = temporaryNameFor(targetName);
        // Guarded before it exists: a signal in between removes a name that
        // is not there yet, instead of leaving one that is.
        guardTicket = Platform::guardTemporaryFile(folder, candidate.c_str());
        descriptor = ::openat(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creationMode);
        if (descriptor >= 0) {
            // Only a name this stream created is ever removed by it.
            temporaryName = std::move(candidate);
            // A file system without permission bits refuses this; the file
            // is still written, as it would be in place.
            if (exists) static_cast<void>(::fchmod(descriptor, keptMode));
            return true;
        }
        failure = errno;
        Platform::releaseTemporaryFile(guardTicket);
        guardTicket = -1;
    }
    ::close(folder);
    folder = -1;
    if (mayWriteInPlace(failure)) return false;
    throw bad_open();
}

OutputFileStream::~OutputFileStream()
{
    discard();
}

void OutputFileStream::openInPlace(const std::string& fileName)
{
    descriptor = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) throw bad_open();
}

void OutputFileStream::write(const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw exception();
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void OutputFileStream::commit()
{
    // The sync is part of every replacement: renamed before its data is on
    // the disk, a new file could after a crash stand empty in the old one's
    // place.
    if (replacesTarget() && ::fsync(descriptor) != 0) throw exception();
    const int closing = descriptor;
    descriptor = -1;
    if (::close(closing) != 0) throw exception();
    if (!replacesTarget()) return;
    if (::renameat(folder, temporaryName.c_str(), folder, targetName.c_str()) != 0) throw exception();
    Platform::releaseTemporaryFile(guardTicket);
    guardTicket = -1;
    temporaryName.clear();
    ::close(folder);
    folder = -1;
}

void OutputFileStream::discard()
{
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
    if (!replacesTarget()) return;
    if (!temporaryName.empty()) ::unlinkat(folder, temporaryName.c_str(), 0);
    Platform::releaseTemporaryFile(guardTicket);
    guardTicket = -1;
    ::close(folder);
    folder = -1;
}

}  // namespace Io
