#include "commands/CmdWriteFile.h"

#include <exception>
#include <memory>

#include "commands/CommandMessages.h"
#include "io/export/EmbeddedC_AssemblerOutFile.h"
#include "io/export/IntelHexOutFile.h"
#include "io/export/MotorolaS_OutFile.h"
#include "io/export/RawBinaryOutFile.h"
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

std::unique_ptr<Io::Export::QuarnelExportApi> CmdWriteFile::createWriter() const
{
    const char* name = fileName.c_str();
    switch (exportFormat) {
    case RawBinary:
        return std::make_unique<Io::Export::RawBinaryOutFile>(name);
    case IntelHexExtended:
    case IntelHexSegment:
        return std::make_unique<Io::Export::IntelHexOutFile>(name, intelHexStyle);
    case EmbeddedC_Assembler:
        return std::make_unique<Io::Export::EmbeddedC_AssemblerOutFile>(name, embeddedCStyle);
    case MotorolaS:
        return std::make_unique<Io::Export::MotorolaS_OutFile>(name, motorolaStyle);
    default: {
        // No (or an unknown) format: linear Intel HEX, 16 bytes a record.
        Io::Export::IntelHexOutputStyle defaultStyle;
        defaultStyle.showMessages = showMessages;
        return std::make_unique<Io::Export::IntelHexOutFile>(name, defaultStyle);
    }
    }
}

bool CmdWriteFile::execute(Parser::VariableStore& store)
{
    // Everything is guarded, not only the write: running out of memory while
    // the writer copies the buffers must fail this command, not the run.
    try {
        std::unique_ptr<Io::Export::QuarnelExportApi> writer = createWriter();
        for (const std::string& name : exportList) {
            const auto found = store.bufferVariables.find(name);
            // Nothing has been written yet, so an existing file stays as it was.
            if (found == store.bufferVariables.end()) return reportMissingName(BufferVariablePrefix, name, showMessages);
            writer->insertMemoryBuffer(found->second);
        }
        if (hasExecutionStartAddress) writer->setExecutionStartAddress(executionStartAddress);
        writer->writeFile();
    } catch (const std::exception&) {
        if (showMessages) {
            printLine("Error: File " + fileName + " could not be written !");
            printLine("Operation aborted.");
        }
        return false;
    }
    return true;
}

}  // namespace WrapperLib
}  // namespace Parser
