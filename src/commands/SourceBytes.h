#pragma once

#include <cstddef>
#include <deque>
#include <functional>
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

// The same bytes in the same order, handed to `consume` a piece at a time
// instead of being gathered, for consumers that take their input in parts
// (the digests): a whole image is never copied at once. Every name is looked
// up before the first byte goes out; a missing one gives the error pair and
// false, and nothing is consumed.
bool streamSourceBytes(const Parser::VariableStore& store, const std::deque<std::string>& sourceBufferNames,
                       const std::deque<Buffer::MemoryArea>& areas, bool showMessages,
                       const std::function<void(const unsigned char* bytes, std::size_t count)>& consume);

}  // namespace WrapperLib
}  // namespace Parser
