#pragma once

#include <string>

namespace Io {

// Asked before every file a script names is read or written; a name it
// refuses is treated as a file that does not open. The tool opens whatever
// its user names. The fuzz build links its own answer, which keeps the
// files of a generated script inside the fuzzer's scratch folder.
bool mayOpen(const std::string& fileName);

}  // namespace Io
