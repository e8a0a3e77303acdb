#pragma once

// Name-to-function tables of the kernels and variants, so that the tests can
// be driven by tables of names and values.

#include <cstdint>
#include <string>
#include <vector>

namespace CrcCatalog {

using Bytes = std::vector<unsigned char>;

struct Kernel {
    const char* name;
    unsigned width;
    // Widened to 32 bits so that one table holds every width.
    std::uint32_t (*calculate)(const Bytes& data, std::uint32_t init);
};

struct Variant {
    const char* name;
    unsigned width;
    Bytes (*calculateBytes)(const Bytes& data);
};

const std::vector<Kernel>& kernels();
const std::vector<Variant>& variants();

// nullptr when the name is unknown.
const Kernel* findKernel(const std::string& name);
const Variant* findVariant(const std::string& name);

Bytes asciiBytes(const std::string& text);

}  // namespace CrcCatalog
