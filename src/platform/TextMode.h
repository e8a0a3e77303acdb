#pragma once

#include <string>

namespace Platform {

// Windows text mode, done in one place for every text file the tool reads or
// writes. Reading: the text ends at the first Ctrl-Z (0x1A), and a carriage
// return directly before a line feed belongs to the line end; a carriage
// return anywhere else stays. Writing: every line feed becomes CR LF.
void decodeTextMode(std::string& bytes);
std::string encodeTextMode(const std::string& text);

}  // namespace Platform
