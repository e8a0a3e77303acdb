// Known answers of every digest, read from tests/data/hash/vectors.txt.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DigestCatalog.h"

namespace digest_test {
namespace {

struct Vector {
    std::string line;
    std::string name;
    Bytes input;
    std::string digest;
};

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

TEST(KnownAnswer, EveryVectorInOneUpdate)
{
    const std::vector<Vector> vectors = readVectors();
    std::set<std::string> covered;
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.line);
        const Algorithm& a = algorithm(v.name);
        EXPECT_EQ(toHex(a.compute(v.input, {})), v.digest);
        covered.insert(v.name);
    }
    for (const Algorithm& a : algorithms()) {
        EXPECT_EQ(covered.count(a.name), 1u) << "no known answer for " << a.name;
    }
}

TEST(KnownAnswer, EveryVectorFedInUnevenPieces)
{
    for (const Vector& v : readVectors()) {
        SCOPED_TRACE(v.line);
        const Algorithm& a = algorithm(v.name);
        // Empty updates at the start and end, one byte, then a piece that
        // ends just past a block boundary, then the rest.
        const std::size_t n = v.input.size();
        std::vector<std::size_t> cuts = {0, 0};
        for (std::size_t cut : {std::size_t(1), a.blockBytes + 3, n}) {
            cuts.push_back(std::min(cut, n));
        }
        cuts.push_back(n);
        EXPECT_EQ(toHex(a.compute(v.input, cuts)), v.digest);
    }
}

}  // namespace
}  // namespace digest_test
