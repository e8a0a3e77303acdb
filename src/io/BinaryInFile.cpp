#include "io/BinaryInFile.h"

namespace Io {

BinaryInFile::BinaryInFile(const char* name) : File(name)
{
    readWholeFile(fileName, bytes);
}

}  // namespace Io
