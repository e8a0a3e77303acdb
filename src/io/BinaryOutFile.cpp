/*
 * Writes a byte vector to the named file through an OutputFileStream, with the commit last.
 */
#include "io/BinaryOutFile.h"

#include "io/OutputFileStream.h"

namespace Io {

BinaryOutFile::BinaryOutFile(const char* name) : File(name) {}

void BinaryOutFile::writeBytes(const std::vector<char>& bytes)
{
    OutputFileStream out(fileName);
    out.write(bytes.data(), bytes.size());
    out.commit();
}

}  // namespace Io
