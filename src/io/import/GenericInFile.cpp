#include "io/import/GenericInFile.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "io/Exceptions.h"
#include "io/TextInFile.h"
#include "io/import/IntelHexInFile.h"
#include "io/import/MotorolaS_InFile.h"
#include "io/import/RawBinaryInFile.h"

namespace Io {
namespace Import {

GenericInFile::GenericInFile(const char* name) : fileName(name), inputFormat(detectInputFormat(name))
{
    reader = createReader();
}

GenericInFile::GenericInFile(const char* name, ForceRawBinary) : fileName(name), inputFormat(RawBinary)
{
    reader = createReader();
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
    // Detection and the reader each read the file, so a pipe or device would
    // be consumed by the first; only regular files can be detected.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) throw bad_open();

    const std::string text = TextInFile::readText(name);
    InputFormat format = RawBinary;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        switch (text[lineStart]) {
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
        default:
            return RawBinary;
        }
        const std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + 1;
    }
    return format;
}

QuarnelImportApi* GenericInFile::createReader()
{
    switch (inputFormat) {
    case IntelHex:
        return new IntelHexInFile(fileName);
    case MotorolaS:
        return new MotorolaS_InFile(fileName);
    default:
        return new RawBinaryInFile(fileName);
    }
}

}  // namespace Import
}  // namespace Io
