#pragma once

#include <cstdint>

namespace Buffer {

// An address window as a script writes it: a start and a length (not an end).
struct MemoryArea {
    std::uint64_t startAddress = 0;
    std::uint64_t dataLength = 0;

    MemoryArea() = default;
    MemoryArea(std::uint64_t start, std::uint64_t length) : startAddress(start), dataLength(length) {}

    // (0, 0): no range given, which means "take the source's own range".
    bool isUnset() const { return startAddress == 0 && dataLength == 0; }
};

}  // namespace Buffer
