#pragma once

// The kernels and the NEW_CRC kinds under the names the vectors use, so that
// the tests can be driven by tables of names and values. Both lists come
// from the tool's own tables.

#include <cstdint>
#include <string>
#include <vector>

#include "crc/CrcKernels.h"

namespace CrcCatalog {

using Bytes = std::vector<unsigned char>;

using Kernel = Util::Crc::GenericCrc::CrcKernel;

struct Variant {
    const char* name;
    unsigned width;
    Bytes (*calculateBytes)(const Bytes& data);
};

const std::vector<Kernel>& kernels();
// Every kind of NEW_CRC: the variant classes and the two folds.
const std::vector<Variant>& variants();

// nullptr when the name is unknown.
const Kernel* findKernel(const std::string& name);
const Variant* findVariant(const std::string& name);

Bytes asciiBytes(const std::string& text);

}  // namespace CrcCatalog
