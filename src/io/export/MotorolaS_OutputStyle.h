/*
 * Plain settings for the S-record writer, which pads short header texts in its own copy, not here.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Io {
namespace Export {

struct MotorolaS_OutputStyle {
    std::string moduleName;
    std::string description = "Created By Quarnel 2008";
    std::uint8_t version = 0;
    std::uint8_t revision = 0;
    std::uint32_t maximumRecordSize = 36;
    bool showMessages = true;
};

}  // namespace Export
}  // namespace Io
