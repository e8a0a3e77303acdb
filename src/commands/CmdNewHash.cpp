#include "commands/CmdNewHash.h"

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

// One digest object on the stack per computation, fed all bytes at once.
template <typename Digest>
std::vector<unsigned char> calculateHashBytes(const std::vector<unsigned char>& bytes)
{
    Digest digest;
    digest.reset();
    // data(), not &bytes[0]: the vector may be empty.
    digest.update(bytes.data(), bytes.size());
    typename Digest::digest_type out;
    digest.finish(out);
    return std::vector<unsigned char>(out.begin(), out.end());
}

namespace {

namespace hash = obru::crypto::stream::hash;

std::vector<unsigned char> computeDigest(std::uint32_t hashType, const std::vector<unsigned char>& bytes)
{
    switch (hashType) {
    case Hash_Gost_256: return calculateHashBytes<hash::hash_gost>(bytes);
    case Hash_Md2: return calculateHashBytes<hash::hash_md2>(bytes);
    case Hash_Md4: return calculateHashBytes<hash::hash_md4>(bytes);
    case Hash_Md5: return calculateHashBytes<hash::hash_md5>(bytes);
    case Hash_Ripemd_128: return calculateHashBytes<hash::hash_ripemd128>(bytes);
    case Hash_Ripemd_160: return calculateHashBytes<hash::hash_ripemd160>(bytes);
    case Hash_Ripemd_256: return calculateHashBytes<hash::hash_ripemd256>(bytes);
    case Hash_Ripemd_320: return calculateHashBytes<hash::hash_ripemd320>(bytes);
    case Hash_Sha1: return calculateHashBytes<hash::hash_sha1>(bytes);
    case Hash_Sha2_224: return calculateHashBytes<hash::hash_sha224>(bytes);
    case Hash_Sha2_256: return calculateHashBytes<hash::hash_sha256>(bytes);
    case Hash_Sha2_384: return calculateHashBytes<hash::hash_sha384>(bytes);
    case Hash_Sha2_512: return calculateHashBytes<hash::hash_sha512>(bytes);
    case Hash_Sha3_224: return calculateHashBytes<hash::hash_sha3<224>>(bytes);
    case Hash_Sha3_256: return calculateHashBytes<hash::hash_sha3<256>>(bytes);
    case Hash_Sha3_384: return calculateHashBytes<hash::hash_sha3<384>>(bytes);
    case Hash_Sha3_512: return calculateHashBytes<hash::hash_sha3<512>>(bytes);
    default:
        // No -setType, and Hash_Md6 and Hash_Shake, which the grammar accepts
        // but no digest class backs: an empty digest, nothing reported.
        return std::vector<unsigned char>();
    }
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
