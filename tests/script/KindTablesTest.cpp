// The kind tables of NEW_CRC and NEW_HASH: every row is reachable by its
// keyword through the grammar, which tries the keywords in its own written
// order, and every row that computes something has known answers.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "commands/CrcKinds.h"
#include "commands/HashKinds.h"
#include "script/ScriptParser.h"

namespace {

using namespace Parser::WrapperLib;
using Parser::ScriptParser;

// The first field of every line that is not a comment.
std::set<std::string> vectorNames(const std::string& file, const std::string& kind)
{
    std::ifstream in(std::string(QUARNEL_TEST_DATA) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string first, second;
        if (kind.empty()) {
            std::getline(fields, first, '\t');
            names.insert(first);
        } else if (fields >> first >> second && first == kind) {
            names.insert(second);
        }
    }
    return names;
}

template <typename Row>
void expectDistinctTypesAndKeywords(const std::vector<Row>& rows)
{
    std::set<std::uint32_t> types;
    std::set<std::string> keywords;
    for (const Row& row : rows) {
        EXPECT_TRUE(types.insert(row.type).second) << row.keyword;
        EXPECT_TRUE(keywords.insert(row.keyword).second) << row.keyword;
    }
}

// Each row's keyword, parsed after the command's head, gives a command of
// the row's type and the row's trace text.
template <typename Command, typename Kind>
void expectEveryRowSelectedByItsKeyword(const std::vector<Kind>& kinds, std::uint32_t Command::*typeField,
                                        const std::string& head, const std::string& traceHead)
{
    expectDistinctTypesAndKeywords(kinds);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.keyword);
        ScriptParser parser;
        const ScriptParser::ParseOutcome outcome = parser.parseOnly(head + " -setType = " + kind.keyword);
        ASSERT_TRUE(outcome.complete);
        ASSERT_EQ(outcome.commands.size(), 1u);
        EXPECT_EQ(dynamic_cast<const Command&>(*outcome.commands[0]).*typeField, kind.type);
        EXPECT_EQ(outcome.lastCommandTokens, traceHead + kind.traceText + "End");
    }
}

TEST(CrcKinds, EveryRowIsSelectedByItsKeyword)
{
    expectEveryRowSelectedByItsKeyword(crcKinds(), &CmdNewCrc::crcType, "NEW_CRC c FROM_BUFFER a",
                                       "CmdNewCrc: Begin -> SetCrcName -> AddFromBuffer -> ");
}

TEST(CrcKinds, EveryRowHasKnownAnswers)
{
    const std::set<std::string> names = vectorNames("crc/vectors.txt", "variant");
    for (const CrcKind& kind : crcKinds()) {
        EXPECT_EQ(names.count(kind.name), 1u) << "no known answer for " << kind.keyword;
    }
}

TEST(HashKinds, EveryRowIsSelectedByItsKeyword)
{
    expectEveryRowSelectedByItsKeyword(hashKinds(), &CmdNewHash::hashType, "NEW_HASH h FROM_BUFFER a",
                                       "CmdNewHash: Begin -> SetHashName -> AddFromBuffer -> ");
}

TEST(HashKinds, EveryRowWithADigestHasKnownAnswers)
{
    const std::set<std::string> names = vectorNames("hash/vectors.txt", "");
    std::set<std::string> withoutDigest;
    for (const HashKind& kind : hashKinds()) {
        if (kind.digest == nullptr) {
            withoutDigest.insert(kind.keyword);
            continue;
        }
        EXPECT_EQ(names.count(kind.digest->name), 1u) << "no known answer for " << kind.keyword;
        EXPECT_EQ(kind.digest->calculate({}).size(), kind.digest->digestBytes) << kind.keyword;
    }
    // Only these two keywords store an empty digest.
    EXPECT_EQ(withoutDigest, (std::set<std::string>{"Hash_Md6", "Hash_Shake"}));
}

}  // namespace
