#include "io/OutputFileStream.h"

#include <filesystem>
#include <system_error>

#include "io/Exceptions.h"
#include "io/FileAccess.h"

namespace Io {

void openForWriting(const std::string& fileName, std::ofstream& out)
{
    if (!mayOpen(fileName)) throw bad_open();
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) throw bad_open();
    // Binary mode: the text writer has already turned its line feeds into CR LF.
    out.open(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open()) throw bad_open();
}

void closeAfterWriting(std::ofstream& out)
{
    if (!out) throw exception();
    out.close();
    if (!out) throw exception();
}

}  // namespace Io
