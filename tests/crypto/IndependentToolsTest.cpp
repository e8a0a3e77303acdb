// Digests of random data compared with independent implementations:
// nettle-hash, rhash, openssl and PHP's hash().

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DigestCatalog.h"
#include "support/ScratchFolder.h"

namespace digest_test {
namespace {

// Pairs a digest name known to algorithm() with a shell command that computes the same digest. An
// algorithm may have several rows, and each of them is checked separately.
struct Oracle {
    const char* algorithm;
    const char* command;  // %f is replaced by the file name
};

const Oracle oracles[] = {
    {"md2", "nettle-hash -a md2 --raw < %f | od -An -v -tx1"},
    {"md2", "php -r 'echo hash_file(\"md2\", \"%f\");'"},
    {"md4", "nettle-hash -a md4 --raw < %f | od -An -v -tx1"},
    {"md4", "rhash --md4 --simple %f"},
    {"md4", "openssl dgst -md4 -provider legacy -provider default -r %f"},
    {"md5", "nettle-hash -a md5 --raw < %f | od -An -v -tx1"},
    {"md5", "openssl dgst -md5 -r %f"},
    {"sha1", "nettle-hash -a sha1 --raw < %f | od -An -v -tx1"},
    {"sha1", "openssl dgst -sha1 -r %f"},
    {"sha224", "nettle-hash -a sha224 --raw < %f | od -An -v -tx1"},
    {"sha224", "openssl dgst -sha224 -r %f"},
    {"sha256", "nettle-hash -a sha256 --raw < %f | od -An -v -tx1"},
    {"sha256", "rhash --sha256 --simple %f"},
    {"sha384", "nettle-hash -a sha384 --raw < %f | od -An -v -tx1"},
    {"sha384", "openssl dgst -sha384 -r %f"},
    {"sha512", "nettle-hash -a sha512 --raw < %f | od -An -v -tx1"},
    {"sha512", "rhash --sha512 --simple %f"},
    {"sha3_224", "nettle-hash -a sha3_224 --raw < %f | od -An -v -tx1"},
    {"sha3_224", "openssl dgst -sha3-224 -r %f"},
    {"sha3_256", "nettle-hash -a sha3_256 --raw < %f | od -An -v -tx1"},
    {"sha3_256", "rhash --sha3-256 --simple %f"},
    {"sha3_384", "nettle-hash -a sha3_384 --raw < %f | od -An -v -tx1"},
    {"sha3_384", "openssl dgst -sha3-384 -r %f"},
    {"sha3_512", "nettle-hash -a sha3_512 --raw < %f | od -An -v -tx1"},
    {"sha3_512", "rhash --sha3-512 --simple %f"},
    {"ripemd128", "php -r 'echo hash_file(\"ripemd128\", \"%f\");'"},
    {"ripemd160", "nettle-hash -a ripemd160 --raw < %f | od -An -v -tx1"},
    {"ripemd160", "rhash --ripemd160 --simple %f"},
    {"ripemd160", "php -r 'echo hash_file(\"ripemd160\", \"%f\");'"},
    {"ripemd256", "php -r 'echo hash_file(\"ripemd256\", \"%f\");'"},
    {"ripemd320", "php -r 'echo hash_file(\"ripemd320\", \"%f\");'"},
    {"gost", "nettle-hash -a gosthash94cp --raw < %f | od -An -v -tx1"},
    {"gost", "rhash --gost94-cryptopro --simple %f"},
    {"gost", "php -r 'echo hash_file(\"gost-crypto\", \"%f\");'"},
};

// The tool's digest as lowercase hex: od splits it into words of two
// digits, the other tools print it as the first word of their output.
std::string run(const std::string& command)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // Errors are returned as text that cannot equal a hex digest, so the caller's comparison
        // fails and shows the reason.
        return "(could not start)";
    }
    std::string output;
    char chunk[512];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        output.append(chunk, got);
    }
    // This is the raw wait status, so on Linux an exit code of 1 is shown as 256. For a pipeline
    // it belongs to the last command, od. If the tool before it fails, the digest comes out empty
    // and the comparison still fails.
    const int status = ::pclose(pipe);
    if (status != 0) {
        return "(exit status " + std::to_string(status) + ")";
    }
    const bool bytewise = command.find("| od ") != std::string::npos;
    std::string word;
    for (char c : output) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Blanks before the first digit are skipped because the word is still empty. After
            // that, " 90 01" from od is joined to 9001, while other output stops at the first
            // blank and leaves out the file name.
            if (!word.empty() && !bytewise) {
                break;
            }
            continue;
        }
        // Lower case to match toHex, whichever case the tool prints.
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

std::string withFile(std::string command, const std::string& file)
{
    // Each search starts again from the beginning, so the file name itself must not contain %f or
    // the loop would not end.
    for (std::size_t at; (at = command.find("%f")) != std::string::npos;) {
        command.replace(at, 2, file);
    }
    return command;
}

TEST(IndependentTools, RandomDataOfSeveralLengthsGivesTheToolsDigests)
{
    const QuarnelTest::ScratchFolder scratch;
    const std::string file = scratch.file("digest.bin");
    // Lengths around the points where padding changes. With 64-byte blocks and an 8-byte length
    // field, 55 bytes plus the marker byte just fill a block, and 56 need another one. 112 does
    // the same for the 128-byte blocks of SHA-512. 71 is one byte short of the SHA3-512 block, and
    // 136 is exactly one SHA3-256 block.
    const std::size_t lengths[] = {0, 1, 55, 56, 64, 71, 112, 136, 1000, 65537};
    for (std::size_t length : lengths) {
        // The seed depends on the length, so each length gets its own data, and the same data on
        // every run.
        const Bytes data = randomBytes(length, static_cast<std::uint32_t>(length) + 1);
        {
            // The inner scope closes the stream, which flushes the bytes to disk before a tool
            // opens the file.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            ASSERT_TRUE(out.good());
        }
        for (const Oracle& oracle : oracles) {
            const std::string command = withFile(oracle.command, file);
            // Names the command and length in a failure, since the comparison itself shows only
            // two digests.
            SCOPED_TRACE(command + " over " + std::to_string(length) + " bytes");
            // An empty list of cuts feeds the data in a single update.
            EXPECT_EQ(run(command), toHex(algorithm(oracle.algorithm).compute(data, {})));
        }
    }
}

}  // namespace
}  // namespace digest_test
