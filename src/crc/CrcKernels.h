#pragma once

// The fourteen checksum kernels by name, widened to 32 bits so that one
// table holds every width: the list that the tests and benchmarks run
// through. The variants and the file formats call the kernels directly.

#include <cstdint>
#include <string>
#include <vector>

namespace Util {
namespace Crc {
namespace GenericCrc {

struct CrcKernel {
    const char* name;  // the function's name
    unsigned width;    // bits of the value
    std::uint32_t (*calculate)(const std::vector<unsigned char>& data, std::uint32_t init);
};

const std::vector<CrcKernel>& crcKernels();
// nullptr when the name is unknown.
const CrcKernel* findCrcKernel(const std::string& name);

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
