#pragma once

#include <cstdint>

namespace Buffer {

// One address of a memory image: exactly three bytes, in this order.
struct DataElement {
    std::uint8_t data = 0;
    std::uint8_t filler = 0;
    std::uint8_t valid = 0;

    DataElement() = default;
    DataElement(std::uint8_t dataByte, std::uint8_t fillerByte, std::uint8_t validFlag)
        : data(dataByte), filler(fillerByte), valid(validFlag) {}

    // What every consumer (checksums, digests, printing, raw output) sees.
    std::uint8_t value() const { return valid ? data : filler; }
};

static_assert(sizeof(DataElement) == 3, "a memory image costs three bytes an address");

}  // namespace Buffer
