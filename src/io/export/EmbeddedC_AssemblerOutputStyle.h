#pragma once

#include <cstdint>
#include <string>

namespace Io {
namespace Export {

// Two values of elementsPerLine select C array output instead of assembler lines.
enum EmbeddedC_ArrayForm : std::uint32_t {
    CArrayAttributeSection = 98,
    CArraySectionKeyword = 99
};

struct EmbeddedC_AssemblerOutputStyle {
    std::string sectionName;
    std::string header;
    std::string linePrefix;
    std::string elementPrefix = "0x";
    std::string elementSeparator = " ";
    std::string footer;
    std::uint32_t elementsPerLine = 16;
};

}  // namespace Export
}  // namespace Io
