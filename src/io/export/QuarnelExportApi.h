#pragma once

#include <cstdint>

namespace Buffer {
class MemoryBuffer;
}

namespace Io {
namespace Export {

// The one interface through which WRITE_FILE drives every output format.
// A writer lives for one command: buffers are queued, an execution start
// address may be given, and writeFile builds and writes the whole file.
// Nothing touches the file before writeFile; deleting a writer never writes.
//
// A writer refers to the buffers it is given instead of copying images of
// any size: they must stay alive and unchanged until writeFile has returned,
// and a temporary buffer cannot be given at all.
class QuarnelExportApi {
public:
    virtual ~QuarnelExportApi() = default;
    virtual void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) = 0;
    void insertMemoryBuffer(Buffer::MemoryBuffer&& buffer) = delete;
    virtual void writeFile() = 0;
    virtual void setExecutionStartAddress(std::uint64_t address) = 0;
};

}  // namespace Export
}  // namespace Io
