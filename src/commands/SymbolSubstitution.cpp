/*
 * Puts stored checksum and digest values into a text. Each name is looked up, then one pass over
 * the working text replaces it; a value inserted for one name is searched for the names after it,
 * so list order matters.
 */
#include "commands/SymbolSubstitution.h"

#include "commands/CommandMessages.h"
#include "io/HexDigits.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {
namespace {

// Matches are sought in the unchanged text while the output grows apart: replacing "A" by "0x0A"
// in "A+A" gives "0x0A+0x0A".
void replaceEvery(std::string& text, const std::string& name, const std::string& value)
{
    std::string result;
    std::size_t copied = 0;
    for (std::size_t found = text.find(name); found != std::string::npos; found = text.find(name, copied)) {
        result.append(text, copied, found - copied);
        result += value;
        copied = found + name.size();
    }
    // A match moves copied past zero, so zero means there was none.
    if (copied == 0) return;
    result.append(text, copied, std::string::npos);
    text.swap(result);
}

}  // namespace

bool substituteSymbols(std::string& text, const std::vector<std::string>& names,
                       const Parser::VariableStore& store, bool showMessages)
{
    // Works on a copy, so a missing name leaves the caller's text untouched even after earlier
    // replacements.
    std::string working = text;
    for (const std::string& name : names) {
        std::string value;
        const auto crc = store.crcVariables.find(name);
        if (crc != store.crcVariables.end()) {
            value = "0x" + Io::toHexString(crc->second);
        } else {
            const auto hash = store.hashVariables.find(name);
            if (hash == store.hashVariables.end())
                return reportMissingName(SymbolRefVariablePrefix, name, showMessages);
            value = Io::toHexString(hash->second);
        }
        // Names are never empty (the grammar's name token), so the search ends.
        if (!name.empty()) replaceEvery(working, name, value);
    }
    text.swap(working);
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
