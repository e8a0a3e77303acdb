#pragma once

// The one list of the digest kinds: every HashType with its -setType keyword,
// the trace text of its action and the digest class that computes it. The
// grammar takes its keywords from here, NEW_HASH its digest, and the tests
// and benchmarks their list of digests; a new kind is one new row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "commands/CmdNewHash.h"

namespace Parser {
namespace WrapperLib {

// A digest class of the hash library behind plain functions, so that one
// table can hold them all.
struct DigestClass {
    const char* name;  // short name, as the known answers name the digest
    std::size_t blockBytes;
    std::size_t digestBytes;
    // One reset, one update with all bytes, finish: what NEW_HASH runs.
    std::vector<unsigned char> (*calculate)(const std::vector<unsigned char>& bytes);
    // The same digest with an update starting at each cut (ascending; a
    // repeated cut gives an empty update).
    std::vector<unsigned char> (*calculateInPieces)(const std::vector<unsigned char>& bytes,
                                                    const std::vector<std::size_t>& cuts);
    // Updates straight after construction, without reset: shows which
    // classes start from a zero state.
    std::vector<unsigned char> (*calculateWithoutReset)(const std::vector<unsigned char>& bytes);
};

struct HashKind {
    HashType type;
    const char* keyword;    // after -setType
    const char* traceText;  // appended by the keyword's action
    // nullptr for the keywords that no digest class backs: they store an
    // empty digest.
    const DigestClass* digest;
};

// In HashType order.
const std::vector<HashKind>& hashKinds();
// nullptr when no row has the type.
const HashKind* findHashKind(std::uint32_t type);
// The row of a type the table must hold; throws std::logic_error otherwise.
const HashKind& hashKind(HashType type);

}  // namespace WrapperLib
}  // namespace Parser
