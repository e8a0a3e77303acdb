#pragma once

#include <cstdint>

namespace Io {
namespace Export {

enum IntelHexAddressingMode : std::uint8_t {
    LinearAddressing = 0,
    SegmentAddressing = 1
};

struct IntelHexOutputStyle {
    // 0 is linear addressing; any other value selects segment addressing.
    std::uint8_t addressingMode = LinearAddressing;
    std::uint32_t dataRecordLength = 16;
    bool showMessages = true;
};

}  // namespace Export
}  // namespace Io
