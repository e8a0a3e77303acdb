/*
 * Collects the bytes of the named buffers, computes the selected CRC over them and stores the
 * resulting bytes under crcName. If the bytes cannot be collected, execute fails before anything
 * is stored.
 */
#include "commands/CmdNewCrc.h"

#include "buffer/ByteOrder.h"
#include "commands/CrcKinds.h"
#include "commands/SourceBytes.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

namespace {

std::vector<unsigned char> computeValueBytes(std::uint32_t crcType, const std::vector<unsigned char>& bytes)
{
    const CrcKind* kind = findCrcKind(crcType);
    // No -setType (0) and every unknown type: Crc32_Tolm is the default.
    if (kind == nullptr) kind = &crcKind(Crc32_Tolm);
    return kind->calculate(bytes);
}

}  // namespace

std::vector<unsigned char> interpretBytes(const std::vector<unsigned char>& bytes, std::uint32_t mode)
{
    const std::size_t count = bytes.size();
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned char byte = (mode == Buffer::LittleEndian) ? bytes[k] : bytes[count - 1 - k];
        // With mode LittleEndian, the bytes 01 02 03 04 05 first give 0x04030201; the fifth is
        // added at bit 0 again, making 0x04030206, returned as 06 02 03 04. Empty input returns
        // four zero bytes.
        value += static_cast<std::uint32_t>(byte) << (8 * (k % 4));
    }
    return {static_cast<unsigned char>(value & 0xFFu), static_cast<unsigned char>((value >> 8) & 0xFFu),
            static_cast<unsigned char>((value >> 16) & 0xFFu), static_cast<unsigned char>((value >> 24) & 0xFFu)};
}

bool CmdNewCrc::execute(Parser::VariableStore& store)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(512);
    if (!collectSourceBytes(store, sourceBufferNames, areas, showMessages, bytes)) return false;
    // emplace does not overwrite: an existing entry of this name keeps its value, and the command
    // still succeeds.
    store.crcVariables.emplace(crcName, computeValueBytes(crcType, bytes));
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
