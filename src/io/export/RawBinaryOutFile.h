#pragma once

#include <cstdint>
#include <deque>

#include "io/BinaryOutFile.h"
#include "io/export/QuarnelExportApi.h"

namespace Io {
namespace Export {

// Raw binary writer: the values of all buffers one after the other; their
// addresses play no part. The writer refers to the inserted buffers until it
// has written the file: they must stay as they are until then.
class RawBinaryOutFile : public Io::BinaryOutFile, public QuarnelExportApi {
public:
    explicit RawBinaryOutFile(const char* fileName);
    ~RawBinaryOutFile() override = default;

    using QuarnelExportApi::insertMemoryBuffer;
    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    // The values are taken and written a few megabytes at a time.
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t) override {}

private:
    std::deque<const Buffer::MemoryBuffer*> memoryBuffers;
    std::uint64_t totalLength = 0;
};

}  // namespace Export
}  // namespace Io
