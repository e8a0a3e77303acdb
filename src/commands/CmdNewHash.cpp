#include "commands/CmdNewHash.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "commands/SourceBytes.h"
#include "crypto/hash_gost.h"
#include "crypto/hash_md.h"
#include "crypto/hash_ripemd.h"
#include "crypto/hash_sha1.h"
#include "crypto/hash_sha2.h"
#include "crypto/hash_sha3.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

namespace hash = obru::crypto::stream::hash;

// One digest object on the stack per computation, fed the bytes piece by
// piece as they are taken from the buffers.
template <typename Digest>
bool calculateHashBytes(const Parser::VariableStore& store, const CmdNewHash& command,
                        std::vector<unsigned char>& value)
{
    Digest digest;
    digest.reset();
    const bool found = streamSourceBytes(store, command.sourceBufferNames, command.areas, command.showMessages,
                                         [&digest](const unsigned char* bytes, std::size_t count) {
                                             digest.update(bytes, count);
                                         });
    if (!found) return false;
    typename Digest::digest_type out;
    digest.finish(out);
    value.assign(out.begin(), out.end());
    return true;
}

// False only when a source buffer is missing (reported there).
bool computeDigest(const Parser::VariableStore& store, const CmdNewHash& command, std::vector<unsigned char>& value)
{
    switch (command.hashType) {
    case Hash_Gost_256: return calculateHashBytes<hash::hash_gost>(store, command, value);
    case Hash_Md2: return calculateHashBytes<hash::hash_md2>(store, command, value);
    case Hash_Md4: return calculateHashBytes<hash::hash_md4>(store, command, value);
    case Hash_Md5: return calculateHashBytes<hash::hash_md5>(store, command, value);
    case Hash_Ripemd_128: return calculateHashBytes<hash::hash_ripemd128>(store, command, value);
    case Hash_Ripemd_160: return calculateHashBytes<hash::hash_ripemd160>(store, command, value);
    case Hash_Ripemd_256: return calculateHashBytes<hash::hash_ripemd256>(store, command, value);
    case Hash_Ripemd_320: return calculateHashBytes<hash::hash_ripemd320>(store, command, value);
    case Hash_Sha1: return calculateHashBytes<hash::hash_sha1>(store, command, value);
    case Hash_Sha2_224: return calculateHashBytes<hash::hash_sha224>(store, command, value);
    case Hash_Sha2_256: return calculateHashBytes<hash::hash_sha256>(store, command, value);
    case Hash_Sha2_384: return calculateHashBytes<hash::hash_sha384>(store, command, value);
    case Hash_Sha2_512: return calculateHashBytes<hash::hash_sha512>(store, command, value);
    case Hash_Sha3_224: return calculateHashBytes<hash::hash_sha3<224>>(store, command, value);
    case Hash_Sha3_256: return calculateHashBytes<hash::hash_sha3<256>>(store, command, value);
    case Hash_Sha3_384: return calculateHashBytes<hash::hash_sha3<384>>(store, command, value);
    case Hash_Sha3_512: return calculateHashBytes<hash::hash_sha3<512>>(store, command, value);
    default:
        // No -setType, and Hash_Md6 and Hash_Shake, which the grammar accepts
        // but no digest class backs: an empty digest, nothing reported. The
        // sources are still looked up, as for every other type.
        return streamSourceBytes(store, command.sourceBufferNames, command.areas, command.showMessages,
                                 [](const unsigned char*, std::size_t) {});
    }
}

}  // namespace

bool CmdNewHash::execute(Parser::VariableStore& store)
{
    std::vector<unsigned char> value;
    if (!computeDigest(store, *this, value)) return false;
    store.hashVariables.emplace(hashName, std::move(value));
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
