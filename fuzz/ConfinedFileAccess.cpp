// The fuzz build's answer to which files a script may open: relative names
// without a ".." step, so every file stays inside the scratch folder a target
// works in, while '/' still reaches the parser in comments, division and
// folder names. Replaces src/io/FileAccess.cpp in this build.
#include "io/FileAccess.h"

namespace Io {

bool mayOpen(const std::string& fileName)
{
    if (fileName.empty() || fileName[0] == '/') return false;
    std::size_t stepStart = 0;
    while (stepStart <= fileName.size()) {
        std::size_t stepEnd = fileName.find('/', stepStart);
        if (stepEnd == std::string::npos) stepEnd = fileName.size();
        if (fileName.compare(stepStart, stepEnd - stepStart, "..") == 0) return false;
        stepStart = stepEnd + 1;
    }
    return true;
}

}  // namespace Io
