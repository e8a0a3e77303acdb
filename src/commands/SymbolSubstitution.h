#pragma once

#include <string>
#include <vector>

namespace Parser {
class VariableStore;

namespace WrapperLib {

// Replaces, name by name in list order, every occurrence of each name in
// `text` by its value text: a CRC value ("0x" + its stored bytes) when the CRC
// map holds the name, else a digest (its bytes). The search resumes after an
// inserted value, so a value is never searched again for the same name.
// A name in neither map reports the "Symbol Ref Variable" pair and gives false.
bool substituteSymbols(std::string& text, const std::vector<std::string>& names,
                       const Parser::VariableStore& store, bool showMessages);

}  // namespace WrapperLib
}  // namespace Parser
