// Every kernel and every kind of NEW_CRC against the vectors that crcmod (and
// plain arithmetic for the sums and folds) produced: tests/data/crc/vectors.txt.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "CrcCatalog.h"

namespace {

using CrcCatalog::Bytes;

const std::string vectorsPath = std::string(QUARNEL_TEST_DATA) + "/crc/vectors.txt";
const std::string generatorPath = std::string(QUARNEL_TEST_DATA) + "/crc/crcmod_vectors.py";

// A lone "-" stands for no bytes, since reading fields with >> cannot yield an empty one. Digits
// are taken in pairs, so "0AFF" gives 0x0A and 0xFF, and a single digit left over at the end is
// ignored.
Bytes fromHex(const std::string& hex)
{
    Bytes bytes;
    if (hex == "-") return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Upper case matters here: the variant lines are compared as text, so the digits must match the
// case used in the vectors file.
std::string toHex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

// Binary mode keeps line endings as they are, for an exact comparison. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each line is dispatched on its first word. A data line stores a named input that later kernel
// and variant lines refer to, so it has to come before them in the file.
TEST(CrcVectors, KernelsAndVariantsMatchTheReference)
{
    std::ifstream in(vectorsPath);
    ASSERT_TRUE(in) << vectorsPath;
    std::map<std::string, Bytes> datasets;
    std::set<std::string> kernelsSeen;
    std::set<std::string> variantsSeen;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "data") {
            std::string name, hex;
            fields >> name >> hex;
            datasets[name] = fromHex(hex);
        } else if (kind == "kernel") {
            std::string name, init, data, value;
            fields >> name >> init >> data >> value;
            const CrcCatalog::Kernel* kernel = CrcCatalog::findKernel(name);
            ASSERT_NE(kernel, nullptr) << line;
            // Checked first because datasets[data] would quietly insert an empty input for an
            // unknown name.
            ASSERT_EQ(datasets.count(data), 1u) << line;
            kernelsSeen.insert(name);
            // Both sides are numbers here, so leading zeros and the case of the digits make no
            // difference, unlike in the variant lines.
            EXPECT_EQ(kernel->calculate(datasets[data], std::stoul(init, nullptr, 16)), std::stoul(value, nullptr, 16))
                << line;
        } else if (kind == "variant") {
            std::string name, data, value;
            fields >> name >> data >> value;
            const CrcCatalog::Variant* variant = CrcCatalog::findVariant(name);
            ASSERT_NE(variant, nullptr) << line;
            ASSERT_EQ(datasets.count(data), 1u) << line;
            variantsSeen.insert(name);
            EXPECT_EQ(toHex(variant->calculateBytes(datasets[data])), value) << line;
        } else {
            FAIL() << "unknown line: " << line;
        }
    }
    // Every kernel and every row of the kind table has reference values.
    EXPECT_EQ(kernelsSeen.size(), CrcCatalog::kernels().size());
    // Names enter the sets only after a successful lookup, so comparing sizes is enough to spot an
    // entry without a vector, as long as the names in the table are unique.
    EXPECT_EQ(variantsSeen.size(), CrcCatalog::variants().size());
    EXPECT_TRUE(datasets.count("empty") && datasets.count("random1") && datasets.count("random7"));
}

// The committed vectors are what crcmod computes now, not a copy of our own
// output: the generator is run again and must reproduce the file exactly.
TEST(CrcVectors, CommittedVectorsAreRederivedByCrcmod)
{
    const std::string command = std::string(QUARNEL_SYSTEM_PYTHON) + " " + generatorPath;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[4096];
    std::size_t got;
    // Reads until end of file before pclose, so that the generator can write all its output. Only
    // standard output arrives through the pipe.
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        output.append(chunk, got);
    }
    // A failed run stops the test here, before its partial output could be reported as a mismatch.
    ASSERT_EQ(pclose(pipe), 0) << "crcmod missing? run scripts/setup.sh";
    EXPECT_EQ(output, readFile(vectorsPath));
}

}  // namespace
