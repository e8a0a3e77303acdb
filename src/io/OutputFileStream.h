#pragma once

#include <fstream>
#include <string>

namespace Io {

// Opening and closing shared by the two output classes: a directory or a
// file that does not open throws Io::bad_open; a failed write or close throws
// Io::exception, so a truncated file is never reported as written.
void openForWriting(const std::string& fileName, std::ofstream& out);
void closeAfterWriting(std::ofstream& out);

}  // namespace Io
