/*
 * Fetches the version text embedded in a section of an ELF executable and answers queries on it
 * from memory. The size call and the fill call each resolve the program name, open the file and
 * walk its section table anew, keeping nothing between them. The fill call checks the text, parses
 * the two version numbers and packs both into one self-contained block. Queries then search that
 * block alone, so it must first have been filled with success.
 */
#include "platform/VersionInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace Platform {
namespace {

constexpr const char* BlockSignature = "QUARNEL-VERSIONINFO\n";

// A byte range in the file. It may be used only after findVersionSection returned true: on failure
// it can hold a range that was rejected.
struct SectionLocation {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The program file, opened only when it is a regular file. Whatever else the
// program name may point at (a FIFO, a terminal, a pipe behind /dev/stdin)
// could block the opening or the reading before the banner, or never end;
// such a name carries no version block. The check is made again on the
// opened file, which is what is read.
class RegularFile {
public:
    explicit RegularFile(const std::string& path)
    {
        struct stat info;
        if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
        // Should the name turn into a FIFO after the stat, O_NONBLOCK lets the open return instead
        // of waiting for a writer, and the fstat below then rejects it.
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) return;
        if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(descriptor);
            descriptor = -1;
            return;
        }
        bytes = static_cast<std::uint64_t>(info.st_size);
    }

    ~RegularFile()
    {
        if (descriptor >= 0) ::close(descriptor);
    }

    // A copy would close the same descriptor a second time.
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return descriptor >= 0; }
    std::uint64_t size() const { return bytes; }

    // All or nothing: short reads are continued, and reaching the end of the file early counts as
    // failure. pread takes its own offset, so calls may come in any order.
    bool readAt(std::uint64_t offset, void* target, std::size_t count) const
    {
        char* next = static_cast<char*>(target);
        while (count > 0) {
            const ssize_t got = ::pread(descriptor, next, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            next += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int descriptor = -1;
    std::uint64_t bytes = 0;
};

// Builds the value from the last byte down, whatever the host's byte order or the alignment: the
// bytes 34 12 give 0x12, then 0x1234.
template <typename T>
T readLittleEndian(const unsigned char* bytes)
{
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

// Finds the version section in a little-endian ELF file (32 or 64 bit).
bool findVersionSection(const RegularFile& file, SectionLocation& location)
{
    if (!file.isOpen()) return false;
    const std::uint64_t fileSize = file.size();

    unsigned char header[64] = {};
    // 52 bytes are the whole 32-bit header; the 64-bit one has 64 and is read again once the class
    // byte is known. A shorter file fails here.
    if (!file.readAt(0, header, 52)) return false;
    if (std::memcmp(header, "\x7f" "ELF", 4) != 0 || header[5] != 1) return false;
    const bool is64 = header[4] == 2;
    if (!is64 && header[4] != 1) return false;
    if (is64 && !file.readAt(0, header, 64)) return false;

    const std::uint64_t sectionTable = is64 ? readLittleEndian<std::uint64_t>(header + 0x28)
                                            : readLittleEndian<std::uint32_t>(header + 0x20);
    const std::uint16_t entrySize = readLittleEndian<std::uint16_t>(header + (is64 ? 0x3A : 0x2E));
    const std::uint16_t entryCount = readLittleEndian<std::uint16_t>(header + (is64 ? 0x3C : 0x30));
    const std::uint16_t namesIndex = readLittleEndian<std::uint16_t>(header + (is64 ? 0x3E : 0x32));
    const std::size_t minimumEntry = is64 ? 64 : 40;
    // Entries larger than the standard ones are accepted, since the table is stepped by entrySize.
    // A table with no entries fails too, as no index is below zero.
    if (entrySize < minimumEntry || namesIndex >= entryCount) return false;
    // The offset is tested first so that the subtraction cannot wrap; the product of two 16-bit
    // values fits easily.
    if (sectionTable > fileSize || std::uint64_t(entrySize) * entryCount > fileSize - sectionTable)
        return false;

    std::vector<unsigned char> table(std::size_t(entrySize) * entryCount);
    if (!file.readAt(sectionTable, table.data(), table.size())) return false;

    auto sectionOffset = [&](const unsigned char* entry) {
        return is64 ? readLittleEndian<std::uint64_t>(entry + 0x18) : readLittleEndian<std::uint32_t>(entry + 0x10);
    };
    auto sectionSize = [&](const unsigned char* entry) {
        return is64 ? readLittleEndian<std::uint64_t>(entry + 0x20) : readLittleEndian<std::uint32_t>(entry + 0x14);
    };

    const unsigned char* namesEntry = table.data() + std::size_t(namesIndex) * entrySize;
    const std::uint64_t namesOffset = sectionOffset(namesEntry);
    const std::uint64_t namesSize = sectionSize(namesEntry);
    // The cap of 16 MiB bounds the allocation that a damaged header could ask for.
    if (namesOffset > fileSize || namesSize > fileSize - namesOffset || namesSize > (1u << 24)) return false;
    // The extra zero stops strcmp at the end of a name table that lacks its last terminator.
    std::vector<char> names(namesSize + 1, '\0');
    if (!file.readAt(namesOffset, names.data(), namesSize)) return false;

    for (std::uint16_t i = 0; i < entryCount; ++i) {
        const unsigned char* entry = table.data() + std::size_t(i) * entrySize;
        const std::uint32_t nameOffset = readLittleEndian<std::uint32_t>(entry);
        if (nameOffset >= namesSize || std::strcmp(names.data() + nameOffset, VersionSectionName) != 0) continue;
        location.offset = sectionOffset(entry);
        location.size = sectionSize(entry);
        // The first section of that name decides, even if its range is bad. The limit of 1 MiB
        // also keeps the block size within 32 bits.
        return location.offset <= fileSize && location.size <= fileSize - location.offset &&
               location.size < (1u << 20);
    }
    return false;
}

// The block handed to the caller: the fixed record, then the section's text
// with every line end replaced by a zero so that values can be handed out.
struct BlockHeader {
    FixedFileInfo fixed;
    // Set only by a valid FileVersion line; a ProductVersion alone does not make the fixed record
    // available.
    std::uint32_t hasFixed = 0;
    // Length of the text without the zero added after it; it bounds the search in verQueryValue.
    std::uint32_t textSize = 0;
};

bool parseVersion(const std::string& text, std::uint32_t& high, std::uint32_t& low)
{
    std::uint32_t parts[4] = {};
    std::size_t part = 0;
    std::uint64_t current = 0;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            current = current * 10 + std::uint32_t(c - '0');
            // Tested after each digit, so a long run of digits cannot overflow.
            if (current > 0xFFFF) return false;
            digit = true;
        } else if (c == '.' && digit && part < 3) {
            parts[part++] = static_cast<std::uint32_t>(current);
            current = 0;
            digit = false;
        } else {
            return false;
        }
    }
    if (!digit || part != 3) return false;
    parts[3] = static_cast<std::uint32_t>(current);
    high = (parts[0] << 16) | parts[1];
    low = (parts[2] << 16) | parts[3];
    return true;
}

}  // namespace

std::string findProgramFile(const std::string& name)
{
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return name;
    const char* pathVariable = std::getenv("PATH");
    std::string path = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    std::size_t begin = 0;
    // With <= an empty last entry still counts: for "/bin:" begin reaches 5, the size, and the
    // folder becomes ".". Without a further colon, begin ends up past the size and the loop stops.
    while (begin <= path.size()) {
        std::size_t end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(begin, end - begin);
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info;
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

std::uint32_t getFileVersionInfoSize(const char* path)
{
    if (path == nullptr) return 0;
    const RegularFile file(findProgramFile(path));
    SectionLocation location;
    if (!findVersionSection(file, location) || location.size == 0) return 0;
    // The added byte holds the zero that ends the last line.
    return static_cast<std::uint32_t>(sizeof(BlockHeader) + location.size + 1);
}

bool getFileVersionInfo(const char* path, std::uint32_t size, void* block)
{
    if (path == nullptr || block == nullptr) return false;
    const RegularFile file(findProgramFile(path));
    SectionLocation location;
    // The section is located anew, so one that has outgrown the caller's block is refused before
    // anything is written.
    if (!findVersionSection(file, location) || sizeof(BlockHeader) + location.size + 1 > size) return false;

    std::string text(location.size, '\0');
    if (!file.readAt(location.offset, &text[0], text.size())) return false;
    // Cuts the text at its first zero. From here on it holds none, so the zeros put in for line
    // feeds are the only separators.
    text.resize(std::strlen(text.c_str()));
    if (text.compare(0, std::strlen(BlockSignature), BlockSignature) != 0) return false;

    BlockHeader header;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 12, "FileVersion=") == 0 &&
            parseVersion(line.substr(12), header.fixed.fileVersionMS, header.fixed.fileVersionLS))
            header.hasFixed = 1;
        else if (line.compare(0, 15, "ProductVersion=") == 0)
            parseVersion(line.substr(15), header.fixed.productVersionMS, header.fixed.productVersionLS);
    }
    // The stream above holds its own copy, so the lines were still whole when they were parsed.
    for (char& c : text)
        if (c == '\n') c = '\0';
    header.textSize = static_cast<std::uint32_t>(text.size());

    unsigned char* target = static_cast<unsigned char*>(block);
    std::memcpy(target, &header, sizeof header);
    std::memcpy(target + sizeof header, text.data(), text.size());
    target[sizeof header + text.size()] = '\0';
    return true;
}

bool verQueryValue(const void* block, const std::string& subBlock, const void** value,
                   std::uint32_t* length)
{
    if (block == nullptr || value == nullptr) return false;
    const auto* bytes = static_cast<const unsigned char*>(block);
    BlockHeader header;
    // Copied out, so that reading the header does not depend on the block's alignment.
    std::memcpy(&header, bytes, sizeof header);

    if (subBlock == "\\") {
        if (!header.hasFixed) return false;
        *value = bytes;  // the fixed record is the first member of the header
        if (length) *length = sizeof(FixedFileInfo);
        return true;
    }

    // The '=' makes the match cover the whole key: a query for "Key" does not find "KeyName=". The
    // comparison is case-sensitive.
    const std::string key = subBlock + "=";
    const char* text = reinterpret_cast<const char*>(bytes + sizeof header);
    std::uint32_t position = 0;
    while (position < header.textSize) {
        const char* line = text + position;
        const std::size_t lineLength = std::strlen(line);
        if (lineLength >= key.size() && std::memcmp(line, key.data(), key.size()) == 0) {
            *value = line + key.size();
            // Counts the terminating zero: the value "abc" gives 4.
            if (length) *length = static_cast<std::uint32_t>(lineLength - key.size() + 1);
            return true;
        }
        // Steps over the line and its zero; an empty line advances by 1, so the loop always ends.
        position += static_cast<std::uint32_t>(lineLength + 1);
    }
    return false;
}

}  // namespace Platform
