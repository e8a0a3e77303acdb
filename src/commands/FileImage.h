#pragma once

#include <deque>
#include <string>

#include "buffer/MemoryArea.h"
#include "buffer/MemoryBuffer.h"

namespace Parser {
namespace WrapperLib {

// The file source of NEW_BUFFER (FROM_FILE and FROM_FILE_BINARY): the image
// of fileName (read as raw binary when rawBinary, else of the detected
// format) over `range`, or over the file's own range when `range` is unset,
// restricted to `areas` when there are any. Prints the command's messages
// when showMessages; false (and `image` untouched) where the file gives no
// buffer.
bool readFileImage(const std::string& fileName, bool rawBinary, const Buffer::MemoryArea& range,
                   const std::deque<Buffer::MemoryArea>& areas, bool showMessages, Buffer::MemoryBuffer& image);

}  // namespace WrapperLib
}  // namespace Parser
