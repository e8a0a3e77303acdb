#include "io/export/RawBinaryOutFile.h"

#include "io/export/ConcatenatedBytes.h"

namespace Io {
namespace Export {

RawBinaryOutFile::RawBinaryOutFile(const char* fileName) : Io::BinaryOutFile(fileName) {}

void RawBinaryOutFile::insertMemoryBuffer(const Buffer::MemoryBuffer& buffer)
{
    appendConcatenated(dataBytes, buffer, "RawBinaryOutFile");
}

void RawBinaryOutFile::writeFile()
{
    writeBytes(dataBytes);
}

}  // namespace Export
}  // namespace Io
