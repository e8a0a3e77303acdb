#include "commands/CmdWriteFile.h"

#include "script/VariableStore.h"

namespace Parser {
namespace WrapperLib {

CmdWriteFile::CmdWriteFile()
{
    embeddedCStyle.header =
        "// !!! Generated code, do not edit !!!\n// \n// Converted Hex to C data array.\n"
        "// See documentation of Pelbrook for details\n// \n// Generated: @time\n\n"
        "/// \\cond assembler\n\n";
    embeddedCStyle.linePrefix = "\t.byte ";
    embeddedCStyle.elementPrefix = "0x";
    embeddedCStyle.elementSeparator = ", ";
    embeddedCStyle.footer =
        "\n#pragma endasm\n\n/// \\endcond\n\n\n// End of flash code data \n"
        "// @size bytes of code, padded to @elementsPerLine of flash blocks\n";
    embeddedCStyle.elementsPerLine = 16;
}

void CmdWriteFile::setShowMessages(bool flag)
{
    showMessages = flag;
    intelHexStyle.showMessages = flag;
    motorolaStyle.showMessages = flag;
}

bool CmdWriteFile::execute(Parser::VariableStore&)
{
    return false;
}

}  // namespace WrapperLib
}  // namespace Parser
