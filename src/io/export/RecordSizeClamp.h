#pragma once

#include <cstdint>

namespace Io {
namespace Export {

// A record size option out of the format's range is brought to the nearer
// bound; the writer reports which bound it applied.
struct RecordSizeClamp {
    bool clamped = false;
    const char* bound = "";  // "minimum" or "maximum", as the messages say
    std::uint32_t limit = 0;
};

inline RecordSizeClamp clampRecordSize(std::uint32_t& size, std::uint32_t minimum, std::uint32_t maximum)
{
    RecordSizeClamp clamp;
    if (size < minimum) clamp = {true, "minimum", minimum};
    if (size > maximum) clamp = {true, "maximum", maximum};
    if (clamp.clamped) size = clamp.limit;
    return clamp;
}

}  // namespace Export
}  // namespace Io
