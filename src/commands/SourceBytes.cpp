#include "commands/SourceBytes.h"

#include "commands/CommandMessages.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool collectSourceBytes(const Parser::VariableStore& store, const std::deque<std::string>& sourceBufferNames,
                        const std::deque<Buffer::MemoryArea>& areas, bool showMessages,
                        std::vector<unsigned char>& bytes)
{
    for (const std::string& name : sourceBufferNames) {
        const auto found = store.bufferVariables.find(name);
        if (found == store.bufferVariables.end()) return reportMissingName(BufferVariablePrefix, name, showMessages);
        const Buffer::MemoryBuffer& buffer = found->second;
        if (areas.empty()) {
            buffer.extractBytes(bytes, buffer.getStartAddress(), buffer.getDataLength());
            continue;
        }
        // extractBytes skips an area that is not wholly inside the buffer and
        // grows the vector geometrically, so many small areas stay linear.
        for (const Buffer::MemoryArea& area : areas) {
            buffer.extractBytes(bytes, area.startAddress, area.dataLength);
        }
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
