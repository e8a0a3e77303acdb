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
class QuarnelExportApi {
public:
    virtual ~QuarnelExportApi() = default;
    virtual void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) = 0;
    virtual void writeFile() = 0;
    virtual void setExecutionStartAddress(std::uint64_t address) = 0;
};

}  // namespace Export
}  // namespace Io
