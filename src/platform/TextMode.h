#pragma once

#include <cstddef>
#include <string>

namespace Platform {

// Windows text mode, done in one place for every text file the tool reads or
// writes. Reading: the text ends at the first Ctrl-Z (0x1A), and a carriage
// return directly before a line feed belongs to the line end; a carriage
// return anywhere else stays. Writing: every line feed becomes CR LF.
void decodeTextMode(std::string& bytes);
std::string encodeTextMode(const std::string& text);

// The writing direction into room the caller provides: `out` must hold
// 2 * size characters (a text of line feeds only doubles). Returns the
// number of characters stored.
std::size_t encodeTextMode(const char* text, std::size_t size, char* out);

}  // namespace Platform
