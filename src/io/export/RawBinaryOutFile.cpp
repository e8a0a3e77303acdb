/*
 * Writes the queued buffers back to back in insertion order, without addresses or gaps between
 * them. Inserting only stores a pointer and adds up the length; the values are fetched in
 * writeFile.
 */
#include "io/export/RawBinaryOutFile.h"

#include <algorithm>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "io/OutputFileStream.h"
#include "io/export/ConcatenatedBytes.h"
#include "io/export/ElementBytes.h"

namespace Io {
namespace Export {

RawBinaryOutFile::RawBinaryOutFile(const char* fileName) : Io::BinaryOutFile(fileName) {}

void RawBinaryOutFile::insertMemoryBuffer(const Buffer::MemoryBuffer& buffer)
{
    const std::uint64_t length = buffer.getDataLength();
    // totalLength is the file offset at which this buffer would begin, so it must be tested before
    // the length is added.
    if (length == 0 || !fitsBehind(totalLength, length, "RawBinaryOutFile")) return;
    memoryBuffers.push_back(&buffer);
    totalLength += length;
}

void RawBinaryOutFile::writeFile()
{
    // Bounds the values requested at once: a 20 MiB buffer goes out as 8, 8 and 4 MiB.
    constexpr std::uint64_t PieceSize = std::uint64_t{8} << 20;
    std::vector<std::uint8_t> piece;
    Io::OutputFileStream out(fileName);
    for (const Buffer::MemoryBuffer* buffer : memoryBuffers) {
        const std::uint64_t length = buffer->getDataLength();
        for (std::uint64_t first = 0; first < length; first += PieceSize) {
            const std::size_t count = static_cast<std::size_t>(std::min(PieceSize, length - first));
            const std::uint8_t* values = parallelElementValues(*buffer, first, count, piece);
            out.write(reinterpret_cast<const char*>(values), count);
        }
    }
    // Reached only once every piece has been written; an exception on the way skips it.
    out.commit();
}

}  // namespace Export
}  // namespace Io
