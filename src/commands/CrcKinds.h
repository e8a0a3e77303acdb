#pragma once

// The one list of the checksum kinds of NEW_CRC: every CrcType with its
// -setType keyword, the trace text of its action and the function that
// computes its value. The grammar takes its keywords from here, NEW_CRC its
// function, and the tests and benchmarks their list of variants; a new kind
// is one new row.

#include <cstdint>
#include <vector>

#include "commands/CmdNewCrc.h"

namespace Parser {
namespace WrapperLib {

struct CrcKind {
    CrcType type;
    const char* keyword;    // after -setType
    const char* traceText;  // appended by the keyword's action
    // The variant class, or for the two folds the keyword: the name under
    // which the known answers list the kind.
    const char* name;
    unsigned width;  // bits of the value
    // The value bytes over the collected bytes, least significant first.
    std::vector<unsigned char> (*calculate)(const std::vector<unsigned char>& bytes);
};

// In CrcType order.
const std::vector<CrcKind>& crcKinds();
// nullptr when no row has the type.
const CrcKind* findCrcKind(std::uint32_t type);
// The row of a type the table must hold; throws std::logic_error otherwise.
const CrcKind& crcKind(CrcType type);

}  // namespace WrapperLib
}  // namespace Parser
