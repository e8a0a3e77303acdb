#pragma once

// Look-ups shared by the kind tables of NEW_CRC and NEW_HASH: a row of type
// Kind has a member `type`.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Parser {
namespace WrapperLib {

// nullptr when no row has the type.
template <typename Kind>
const Kind* findKind(const std::vector<Kind>& kinds, std::uint32_t type)
{
    for (const Kind& kind : kinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

// The row of a type the table must hold: a missing one is a fault of the
// program, not of the script.
template <typename Kind>
const Kind& requireKind(const std::vector<Kind>& kinds, std::uint32_t type)
{
    const Kind* kind = findKind(kinds, type);
    if (kind == nullptr) throw std::logic_error("no row for kind " + std::to_string(type));
    return *kind;
}

}  // namespace WrapperLib
}  // namespace Parser
