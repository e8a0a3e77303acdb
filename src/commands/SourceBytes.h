#pragma once

#include <deque>
#include <string>
#include <vector>

#include "buffer/MemoryArea.h"

namespace Parser {
class VariableStore;
namespace WrapperLib {

// The bytes that NEW_CRC and NEW_HASH compute over, appended to `bytes`: for
// each named buffer in order, the element values of each area that lies
// wholly inside it (other areas add nothing, silently), or of the whole
// buffer when no area is given. A missing name stops the collection with the
// common error pair (printed only with showMessages) and returns false.
bool collectSourceBytes(const Parser::VariableStore& store, const std::deque<std::string>& sourceBufferNames,
                        const std::deque<Buffer::MemoryArea>& areas, bool showMessages,
                        std::vector<unsigned char>& bytes);

}  // namespace WrapperLib
}  // namespace Parser
