#include "DigestCatalog.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "crypto/hash_gost.h"
#include "crypto/hash_md.h"
#include "crypto/hash_ripemd.h"
#include "crypto/hash_sha1.h"
#include "crypto/hash_sha2.h"
#include "crypto/hash_sha3.h"

namespace digest_test {

namespace {

namespace hash = obru::crypto::stream::hash;

template <typename H>
Bytes computeInPieces(const Bytes& data, const std::vector<std::size_t>& cuts)
{
    H h;
    h.reset();
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        h.update(data.data() + from, cut - from);
        from = cut;
    }
    h.update(data.data() + from, data.size() - from);
    typename H::digest_type out;
    h.finish(out);
    return Bytes(out.begin(), out.end());
}

template <typename H>
Bytes computeWithoutReset(const Bytes& data)
{
    H h;
    h.update(data.data(), data.size());
    typename H::digest_type out;
    h.finish(out);
    return Bytes(out.begin(), out.end());
}

template <typename H>
Algorithm entry(const char* name)
{
    return Algorithm{name, H::block_bytes, H::digest_bytes, &computeInPieces<H>, &computeWithoutReset<H>};
}

// "text", hex:HEX, N*UNIT (repeated N times) or N:UNIT (first N bytes of the
// unit repeated endlessly).
Bytes decodeInput(std::string spec)
{
    std::size_t count = 0;
    char mode = 0;
    const std::size_t sep = spec.find_first_of("*:");
    if (sep != std::string::npos && sep > 0 && spec.find_first_not_of("0123456789") == sep) {
        count = std::stoul(spec.substr(0, sep));
        mode = spec[sep];
        spec = spec.substr(sep + 1);
    }
    Bytes unit;
    if (spec.compare(0, 4, "hex:") == 0) {
        unit = fromHex(spec.substr(4));
    } else if (spec.size() >= 2 && spec.front() == '"' && spec.back() == '"') {
        unit = textBytes(spec.substr(1, spec.size() - 2));
    } else {
        throw std::invalid_argument("bad input " + spec);
    }
    if (mode == 0) {
        return unit;
    }
    Bytes result;
    if (mode == '*') {
        for (std::size_t i = 0; i < count; ++i) {
            result.insert(result.end(), unit.begin(), unit.end());
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            result.push_back(unit[i % unit.size()]);
        }
    }
    return result;
}

}  // namespace

const std::vector<Algorithm>& algorithms()
{
    static const std::vector<Algorithm> all = {
        entry<hash::hash_md2>("md2"),
        entry<hash::hash_md4>("md4"),
        entry<hash::hash_md5>("md5"),
        entry<hash::hash_sha1>("sha1"),
        entry<hash::hash_sha224>("sha224"),
        entry<hash::hash_sha256>("sha256"),
        entry<hash::hash_sha384>("sha384"),
        entry<hash::hash_sha512>("sha512"),
        entry<hash::hash_sha3<224>>("sha3_224"),
        entry<hash::hash_sha3<256>>("sha3_256"),
        entry<hash::hash_sha3<384>>("sha3_384"),
        entry<hash::hash_sha3<512>>("sha3_512"),
        entry<hash::hash_ripemd128>("ripemd128"),
        entry<hash::hash_ripemd160>("ripemd160"),
        entry<hash::hash_ripemd256>("ripemd256"),
        entry<hash::hash_ripemd320>("ripemd320"),
        entry<hash::hash_gost>("gost"),
    };
    return all;
}

const Algorithm& algorithm(const std::string& name)
{
    for (const Algorithm& a : algorithms()) {
        if (a.name == name) {
            return a;
        }
    }
    throw std::invalid_argument("unknown digest " + name);
}

std::string toHex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

Bytes fromHex(const std::string& hex)
{
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument("odd hex text " + hex);
    }
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes randomBytes(std::size_t length, std::uint32_t seed)
{
    Bytes bytes(length);
    std::uint32_t x = seed * 2654435761u + 1u;
    for (unsigned char& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<unsigned char>(x);
    }
    return bytes;
}

std::vector<Vector> readVectors()
{
    std::ifstream file(std::string(QUARNEL_TEST_DATA) + "/hash/vectors.txt");
    std::vector<Vector> vectors;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Vector v;
        std::string input;
        std::getline(fields, v.name, '\t');
        std::getline(fields, input, '\t');
        std::getline(fields, v.digest);
        v.line = line.size() > 120 ? line.substr(0, 120) + "..." : line;
        v.input = decodeInput(input);
        vectors.push_back(v);
    }
    return vectors;
}

}  // namespace digest_test
