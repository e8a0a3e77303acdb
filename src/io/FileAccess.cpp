/*
 * Accepts every name without looking at it, leaving refusals to the opening itself.
 */
#include "io/FileAccess.h"

namespace Io {

bool mayOpen(const std::string&)
{
    return true;
}

}  // namespace Io
