/*
 * Wraps digest classes of the hash library in plain functions and lists them by type. A backed row
 * points to a DigestClass whose functions are template instances for one class, so a caller goes
 * from type to row to digest and runs it without naming the class. Digest objects live only inside
 * a call; what lasts is the constant table and the structures it points to.
 */
#include "commands/HashKinds.h"

#include "commands/KindTable.h"
#include "crypto/hash_gost.h"
#include "crypto/hash_md.h"
#include "crypto/hash_ripemd.h"
#include "crypto/hash_sha1.h"
#include "crypto/hash_sha2.h"
#include "crypto/hash_sha3.h"

namespace Parser {
namespace WrapperLib {

// One digest object on the stack per computation, fed all bytes at once.
template <typename Digest>
std::vector<unsigned char> calculateHashBytes(const std::vector<unsigned char>& bytes)
{
    Digest digest;
    // Sets the starting state explicitly instead of relying on what construction leaves.
    digest.reset();
    // data(), not &bytes[0]: the vector may be empty.
    digest.update(bytes.data(), bytes.size());
    typename Digest::digest_type out;
    digest.finish(out);
    // digest_type belongs to the class; copying its bytes to a vector gives the table's functions
    // one return type.
    return std::vector<unsigned char>(out.begin(), out.end());
}

namespace {

namespace hash = obru::crypto::stream::hash;

// Feeds the bytes as one update per cut plus one for the rest. With 10 bytes and cuts 3, 3, 7 the
// updates take 3, 0, 4 and 3 bytes. Cuts must ascend and stay within the size, since the unsigned
// subtractions would otherwise wrap to a huge length.
template <typename Digest>
std::vector<unsigned char> calculateHashBytesInPieces(const std::vector<unsigned char>& bytes,
                                                      const std::vector<std::size_t>& cuts)
{
    Digest digest;
    digest.reset();
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        digest.update(bytes.data() + from, cut - from);
        from = cut;
    }
    // With no cuts this covers all bytes; with a last cut at the end it is an empty update.
    digest.update(bytes.data() + from, bytes.size() - from);
    typename Digest::digest_type out;
    digest.finish(out);
    return std::vector<unsigned char>(out.begin(), out.end());
}

// Differs from calculateHashBytes only in the omitted reset, so a difference between the two
// results comes from the state that construction leaves.
template <typename Digest>
std::vector<unsigned char> calculateHashBytesWithoutReset(const std::vector<unsigned char>& bytes)
{
    Digest digest;
    digest.update(bytes.data(), bytes.size());
    typename Digest::digest_type out;
    digest.finish(out);
    return std::vector<unsigned char>(out.begin(), out.end());
}

// There is one static per Digest type, so the returned pointer stays valid and the name is taken
// only from the first call for that type. The name is kept as a pointer, which suits string
// literals.
template <typename Digest>
const DigestClass* digestClass(const char* name)
{
    static const DigestClass functions = {name,
                                          Digest::block_bytes,
                                          Digest::digest_bytes,
                                          &calculateHashBytes<Digest>,
                                          &calculateHashBytesInPieces<Digest>,
                                          &calculateHashBytesWithoutReset<Digest>};
    return &functions;
}

}  // namespace

// Building the table calls digestClass for the backed rows; check digest for nullptr before
// calling through it.
const std::vector<HashKind>& hashKinds()
{
    // The RIPEMD keywords have an underscore before the size, their trace
    // texts none.
    static const std::vector<HashKind> all = {
        {Hash_Gost_256, "Hash_Gost_256", "SetHash_Hash_Gost_256 -> ", digestClass<hash::hash_gost>("gost")},
        {Hash_Md2, "Hash_Md2", "SetHash_Hash_Md2 -> ", digestClass<hash::hash_md2>("md2")},
        {Hash_Md4, "Hash_Md4", "SetHash_Hash_Md4 -> ", digestClass<hash::hash_md4>("md4")},
        {Hash_Md5, "Hash_Md5", "SetHash_Hash_Md5 -> ", digestClass<hash::hash_md5>("md5")},
        {Hash_Md6, "Hash_Md6", "SetHash_Hash_Md6 -> ", nullptr},
        {Hash_Ripemd_128, "Hash_Ripemd_128", "SetHash_Hash_Ripemd128 -> ",
         digestClass<hash::hash_ripemd128>("ripemd128")},
        {Hash_Ripemd_160, "Hash_Ripemd_160", "SetHash_Hash_Ripemd160 -> ",
         digestClass<hash::hash_ripemd160>("ripemd160")},
        {Hash_Ripemd_256, "Hash_Ripemd_256", "SetHash_Hash_Ripemd256 -> ",
         digestClass<hash::hash_ripemd256>("ripemd256")},
        {Hash_Ripemd_320, "Hash_Ripemd_320", "SetHash_Hash_Ripemd320 -> ",
         digestClass<hash::hash_ripemd320>("ripemd320")},
        {Hash_Sha1, "Hash_Sha1", "SetHash_Hash_Sha1 -> ", digestClass<hash::hash_sha1>("sha1")},
        {Hash_Sha2_224, "Hash_Sha2_224", "SetHash_Hash_Sha2_224 -> ", digestClass<hash::hash_sha224>("sha224")},
        {Hash_Sha2_256, "Hash_Sha2_256", "SetHash_Hash_Sha2_256 -> ", digestClass<hash::hash_sha256>("sha256")},
        {Hash_Sha2_384, "Hash_Sha2_384", "SetHash_Hash_Sha2_384 -> ", digestClass<hash::hash_sha384>("sha384")},
        {Hash_Sha2_512, "Hash_Sha2_512", "SetHash_Hash_Sha2_512 -> ", digestClass<hash::hash_sha512>("sha512")},
        {Hash_Sha3_224, "Hash_Sha3_224", "SetHash_Hash_Sha3_224 -> ", digestClass<hash::hash_sha3<224>>("sha3_224")},
        {Hash_Sha3_256, "Hash_Sha3_256", "SetHash_Hash_Sha3_256 -> ", digestClass<hash::hash_sha3<256>>("sha3_256")},
        {Hash_Sha3_384, "Hash_Sha3_384", "SetHash_Hash_Sha3_384 -> ", digestClass<hash::hash_sha3<384>>("sha3_384")},
        {Hash_Sha3_512, "Hash_Sha3_512", "SetHash_Hash_Sha3_512 -> ", digestClass<hash::hash_sha3<512>>("sha3_512")},
        {Hash_Shake, "Hash_Shake", "SetHash_Hash_Shake -> ", nullptr},
    };
    return all;
}

const HashKind* findHashKind(std::uint32_t type)
{
    return findKind(hashKinds(), type);
}

const HashKind& hashKind(HashType type)
{
    return requireKind(hashKinds(), type);
}

}  // namespace WrapperLib
}  // namespace Parser
