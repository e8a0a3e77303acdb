#pragma once

#include <string>

namespace Parser {
namespace WrapperLib {

// Prefixes of the common error pair printed when a command misses a name.
constexpr const char* BufferVariablePrefix = "Error: Buffer Variable ";
constexpr const char* CrcVariablePrefix = "Error: Crc Variable ";
constexpr const char* HashVariablePrefix = "Error: Hash Variable ";
constexpr const char* SymbolRefVariablePrefix = "Error: Symbol Ref Variable ";

// The common error pair: prefix + name + " not found !", then "Operation aborted.".
// Printed only when the command's message flag is set; always returns false,
// so a command can end with `return reportMissingName(...)`.
bool reportMissingName(const char* prefix, const std::string& name, bool showMessages);

// Writes the text and a line end to standard output in one piece and flushes.
void printLine(const std::string& text);

}  // namespace WrapperLib
}  // namespace Parser
