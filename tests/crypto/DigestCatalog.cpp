/*
 * Supplies the digest tests with a list of algorithms, known-answer vectors and input data.
 * Algorithms are copied once from the tool's kind table and found by name. Each line of the
 * vectors file is split at tabs, and its short input notation is expanded into bytes here, so long
 * messages need little room in the file. Unknown names and malformed inputs throw instead of being
 * skipped.
 */
#include "DigestCatalog.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "commands/HashKinds.h"

namespace digest_test {

namespace {

// "text", hex:HEX, N*UNIT (repeated N times) or N:UNIT (first N bytes of the
// unit repeated endlessly).
Bytes decodeInput(std::string spec)
{
    std::size_t count = 0;
    char mode = 0;
    const std::size_t sep = spec.find_first_of("*:");
    // A count is recognised only if everything before the separator is digits. This keeps the
    // colon in hex:00 or in "a:b" from being taken for one.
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
            // The count is a length in bytes here, not a number of repeats: 3:"ab" gives aba,
            // while 3*"ab" gives ababab.
            result.push_back(unit[i % unit.size()]);
        }
    }
    return result;
}

}  // namespace

const std::vector<Algorithm>& algorithms()
{
    // The digest classes behind NEW_HASH's kinds, so that no digest of the
    // command goes untested.
    static const std::vector<Algorithm> all = [] {
        std::vector<Algorithm> classes;
        for (const Parser::WrapperLib::HashKind& kind : Parser::WrapperLib::hashKinds()) {
            // A kind without a digest class has nothing to run here and is left out of the list.
            if (kind.digest == nullptr) continue;
            const Parser::WrapperLib::DigestClass& digest = *kind.digest;
            classes.push_back(Algorithm{digest.name, digest.blockBytes, digest.digestBytes, digest.calculateInPieces,
                                        digest.calculateWithoutReset});
        }
        return classes;
    }();
    return all;
}

const Algorithm& algorithm(const std::string& name)
{
    // The reference returned points into the static list, so callers may keep it.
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
    // An odd number of digits is refused, so a digit lost from a vector cannot silently shorten
    // the input.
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
    // Adding 1 makes seed 0 start from 1. The xorshift steps below would turn a state of 0 into 0
    // for ever.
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
        // Fields end at tabs, not at blanks, because quoted input may contain spaces. The digest
        // is whatever follows the second tab.
        std::getline(fields, v.name, '\t');
        std::getline(fields, input, '\t');
        std::getline(fields, v.digest);
        // Shortened only for display; the input below is decoded from the full field.
        v.line = line.size() > 120 ? line.substr(0, 120) + "..." : line;
        v.input = decodeInput(input);
        vectors.push_back(v);
    }
    return vectors;
}

}  // namespace digest_test
