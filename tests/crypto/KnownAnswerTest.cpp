// Known answers of every digest, read from tests/data/hash/vectors.txt.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DigestCatalog.h"

namespace digest_test {
namespace {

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
