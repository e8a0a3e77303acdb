#pragma once

#include <cstdint>
#include <vector>

#include "io/BinaryOutFile.h"
#include "io/export/QuarnelExportApi.h"

namespace Io {
namespace Export {

// Raw binary writer: the values of all buffers one after the other; their
// addresses play no part.
class RawBinaryOutFile : public Io::BinaryOutFile, public QuarnelExportApi {
public:
    explicit RawBinaryOutFile(const char* fileName);
    ~RawBinaryOutFile() override = default;

    void insertMemoryBuffer(const Buffer::MemoryBuffer& buffer) override;
    void writeFile() override;
    void setExecutionStartAddress(std::uint64_t) override {}

    const std::vector<char>& getDataBytes() const { return dataBytes; }

private:
    std::vector<char> dataBytes;
};

}  // namespace Export
}  // namespace Io
