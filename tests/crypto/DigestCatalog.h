#pragma once

// Every digest class behind NEW_HASH's kinds under one name, for table-driven
// tests; the list is the tool's own kind table.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace digest_test {

typedef std::vector<unsigned char> Bytes;

struct Algorithm {
    std::string name;       // as in tests/data/hash/vectors.txt
    std::size_t blockBytes;
    std::size_t digestBytes;
    // Digest of data fed in pieces: cuts are the offsets at which a new
    // update starts (ascending, may repeat to give empty updates).
    std::function<Bytes(const Bytes& data, const std::vector<std::size_t>& cuts)> compute;
    // Digest taken without reset after construction.
    std::function<Bytes(const Bytes& data)> computeWithoutReset;
};

const std::vector<Algorithm>& algorithms();
const Algorithm& algorithm(const std::string& name);

std::string toHex(const Bytes& bytes);
Bytes fromHex(const std::string& hex);
Bytes textBytes(const std::string& text);

// One line of tests/data/hash/vectors.txt.
struct Vector {
    std::string line;  // as shown in a failure, long lines cut short
    std::string name;
    Bytes input;
    std::string digest;
};

std::vector<Vector> readVectors();

// Deterministic pseudo-random bytes.
Bytes randomBytes(std::size_t length, std::uint32_t seed);

}  // namespace digest_test
