#include "io/import/GenericInFile.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "io/Exceptions.h"
#include "io/File.h"
#include "io/FileAccess.h"
#include "io/import/IntelHexInFile.h"
#include "io/import/MotorolaS_InFile.h"
#include "io/import/RawBinaryInFile.h"

namespace Io {
namespace Import {

namespace {

// Detection and the reader each read the file, so a pipe or device would be
// consumed by the first; only regular files can be detected. A name the file
// layer refuses is not even looked at.
void requireDetectable(const char* name)
{
    if (!Io::mayOpen(name)) throw bad_open();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) throw bad_open();
}

}  // namespace

// The decoded text is not built: only the first character of each line
// counts, and text mode changes that only where a line is a bare CR LF (an
// empty line). Ctrl-Z ends the text. Lines of only blanks, tabs and carriage
// returns at the end of the text do not vote, as editors and some tools
// leave them after the last record; such a line anywhere else makes the file
// raw binary as any other first character does.
class GenericInFile::FormatVote : public Io::TextWatch {
public:
    // Takes the next piece of the file; false once the format is settled or
    // the text has ended.
    bool see(const char* bytes, std::size_t count) override
    {
        if (ended || settled) return false;
        const void* ctrlZ = std::memchr(bytes, '\x1A', count);
        const bool lastPiece = ctrlZ != nullptr;
        if (lastPiece) {
            count = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - bytes);
            ended = true;
        }
        std::size_t i = 0;
        if (lineStartsWithReturn && count > 0) {
            lineStartsWithReturn = false;
            if (bytes[0] == '\n') {
                i = 1;  // CR LF: an empty line
            } else {
                inBlankTail = true;  // a lone CR
            }
        }
        while (i < count && !inBlankTail) {
            if (atLineStart) {
                switch (bytes[i]) {
                case ':':
                    format = IntelHex;
                    break;
                case 'S':
                    format = MotorolaS;
                    break;
                case '\n':  // an empty line
                case '/':
                case '\0':
                    break;
                case '\r':
                    if (i + 1 == count) {
                        lineStartsWithReturn = true;
                        return !lastPiece;
                    }
                    if (bytes[i + 1] == '\n') break;  // CR LF: an empty line
                    [[fallthrough]];                  // a lone CR
                case ' ':
                case '\t':
                    inBlankTail = true;
                    continue;
                default:
                    settled = true;
                    return false;
                }
                atLineStart = false;
            }
            const void* lineFeed = std::memchr(bytes + i, '\n', count - i);
            if (lineFeed == nullptr) break;
            i = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - bytes) + 1;
            atLineStart = true;
        }
        for (; inBlankTail && i < count; ++i) {
            if (bytes[i] != ' ' && bytes[i] != '\t' && bytes[i] != '\r' && bytes[i] != '\n') {
                settled = true;
                return false;
            }
        }
        return !lastPiece;
    }

    // The format of what was seen, as a whole file. A CR as the last
    // character of the text is a blank line at its end.
    InputFormat result() const { return settled ? RawBinary : format; }
    bool accepts() const override { return result() == IntelHex; }

private:
    InputFormat format = RawBinary;
    bool atLineStart = true;
    bool lineStartsWithReturn = false;  // that CR was the last byte of a piece
    bool inBlankTail = false;           // only blanks since a line began with one
    bool settled = false;               // a line start made the file raw binary
    bool ended = false;                 // a Ctrl-Z ended the text
};

GenericInFile::GenericInFile(const char* name, KeptAddresses kept) : fileName(name), inputFormat(RawBinary)
{
    requireDetectable(name);
    // A file that begins as Intel HEX is read while it is detected, so that
    // it is read once: the reader keeps its data and messages only where the
    // whole file is voted Intel HEX. Anything else is detected first.
    FormatVote firstPiece;
    Io::File::readInPieces(name, [&](const char* bytes, std::size_t count) {
        firstPiece.see(bytes, count);
        return false;
    });
    if (firstPiece.result() == IntelHex) {
        FormatVote whole;
        std::unique_ptr<IntelHexInFile> intelHex(new IntelHexInFile(name, kept, &whole));
        inputFormat = whole.result();
        if (inputFormat == IntelHex) {
            reader = intelHex.release();
            return;
        }
    } else {
        inputFormat = detectInputFormat(name);
    }
    reader = createReader(kept);
}

GenericInFile::GenericInFile(const char* name, ForceRawBinary) : fileName(name), inputFormat(RawBinary)
{
    reader = createReader(KeptAddresses());
}

GenericInFile::~GenericInFile()
{
    delete reader;
}

Buffer::MemoryBuffer GenericInFile::getMemory()
{
    const std::uint64_t length = getDataLength();
    const std::uint64_t start = getStartAddress();
    return getMemory(start, length);
}

GenericInFile::InputFormat GenericInFile::detectInputFormat(const char* name)
{
    requireDetectable(name);
    FormatVote vote;
    Io::File::readInPieces(name, [&](const char* bytes, std::size_t count) { return vote.see(bytes, count); });
    return vote.result();
}

QuarnelImportApi* GenericInFile::createReader(KeptAddresses kept)
{
    switch (inputFormat) {
    case IntelHex:
        return new IntelHexInFile(fileName, kept);
    case MotorolaS:
        return new MotorolaS_InFile(fileName, kept);
    default:
        return new RawBinaryInFile(fileName);
    }
}

}  // namespace Import
}  // namespace Io
