#include "io/BinaryOutFile.h"

#include <fstream>

#include "io/OutputFileStream.h"

namespace Io {

BinaryOutFile::BinaryOutFile(const char* name) : File(name) {}

void BinaryOutFile::writeBytes(const std::vector<char>& bytes)
{
    std::ofstream out;
    openForWriting(fileName, out);
    if (!bytes.empty()) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    closeAfterWriting(out);
}

}  // namespace Io
