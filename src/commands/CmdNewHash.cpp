#include "commands/CmdNewHash.h"

#include <vector>

#include "commands/HashKinds.h"
#include "commands/SourceBytes.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

std::vector<unsigned char> computeDigest(std::uint32_t hashType, const std::vector<unsigned char>& bytes)
{
    const HashKind* kind = findHashKind(hashType);
    // No -setType, and Hash_Md6 and Hash_Shake, which the grammar accepts but
    // no digest class backs: an empty digest, nothing reported.
    if (kind == nullptr || kind->digest == nullptr) return std::vector<unsigned char>();
    return kind->digest->calculate(bytes);
}

}  // namespace

bool CmdNewHash::execute(Parser::VariableStore& store)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(4096);
    if (!collectSourceBytes(store, sourceBufferNames, areas, showMessages, bytes)) {
        return false;
    }
    store.hashVariables.emplace(hashName, computeDigest(hashType, bytes));
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
