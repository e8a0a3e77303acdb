/*
 * Looks up a stored CRC by name and prints its bytes in hex, failing if the name is unknown.
 */
#include "commands/CmdPrintCrc.h"

#include "commands/CommandMessages.h"
#include "io/HexDigits.h"
#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

bool CmdPrintCrc::execute(Parser::VariableStore& store)
{
    const auto found = store.crcVariables.find(crcName);
    if (found == store.crcVariables.end()) return reportMissingName(CrcVariablePrefix, crcName, showMessages);
    // With messages off, a known name prints nothing but still returns true.
    if (showMessages) {
        printLine("Crc : " + crcName);
        printLine("  CrcValue: 0x" + Io::toHexString(found->second));
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
