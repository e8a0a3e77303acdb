/*
 * Declares the command that hashes bytes of stored buffers and keeps the digest in the store under
 * hashName, along with the numbers that select the algorithm. The fields must be filled before
 * execute, which reads them but does not change them.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "buffer/MemoryArea.h"
#include "commands/CmdApi.h"

namespace Parser {
namespace WrapperLib {

// The numbers are not in the order in which the grammar tries the keywords.
enum HashType : std::uint32_t {
    HashType_None = 0,
    Hash_Gost_256 = 1,
    Hash_Md2 = 2,
    Hash_Md4 = 3,
    Hash_Md5 = 4,
    Hash_Md6 = 5,
    Hash_Ripemd_128 = 6,
    Hash_Ripemd_160 = 7,
    Hash_Ripemd_256 = 8,
    Hash_Ripemd_320 = 9,
    Hash_Sha1 = 10,
    Hash_Sha2_224 = 11,
    Hash_Sha2_256 = 12,
    Hash_Sha2_384 = 13,
    Hash_Sha2_512 = 14,
    Hash_Sha3_224 = 15,
    Hash_Sha3_256 = 16,
    Hash_Sha3_384 = 17,
    Hash_Sha3_512 = 18,
    Hash_Shake = 19
};

class CmdNewHash : public CmdApi {
public:
    CmdNewHash() = default;
    ~CmdNewHash() override = default;
    bool execute(Parser::VariableStore& store) override;
    int getCommandKind() override { return NewHash; }
    void setShowMessages(bool flag) override { showMessages = flag; }
    bool getShowMessages() const { return showMessages; }

    std::deque<std::string> sourceBufferNames;
    std::string hashName;
    // If this stays 0, execute stores an empty digest and still returns true.
    std::uint32_t hashType = 0;
    std::deque<Buffer::MemoryArea> areas;
    // Affects only the collecting of the source bytes; a type without a digest stays unreported
    // either way.
    bool showMessages = false;
};

}  // namespace WrapperLib
}  // namespace Parser
