// The semantic actions: they build one command object per script command
// while the grammar matches it, and keep the trace and the text of the last
// command for the parse-error report.

#include <algorithm>
#include <string>

#include <boost/algorithm/string/erase.hpp>
#include <boost/algorithm/string/trim.hpp>

#include "commands/CmdCallApp.h"
#include "commands/CmdFillBuffer.h"
#include "commands/CmdNewBuffer.h"
#include "commands/CmdNewCrc.h"
#include "commands/CmdNewHash.h"
#include "commands/CmdPrintBuffer.h"
#include "commands/CmdPrintCrc.h"
#include "commands/CmdPrintHash.h"
#include "commands/CmdPrintText.h"
#include "commands/CmdWriteFile.h"
#include "script/ScriptCalculator.h"
#include "script/ScriptParser.h"

namespace Parser {

using namespace WrapperLib;

namespace {

// Copies the matched characters exactly as written, with any blanks, quotes and braces among them;
// actions that want those gone clean the copy afterwards.
std::string matched(ScriptParser::TextIterator first, ScriptParser::TextIterator last)
{
    return std::string(first, last);
}

// File names and the program of CALL_APP: no braces, no quotes, trimmed.
std::string cleanFileText(ScriptParser::TextIterator first, ScriptParser::TextIterator last)
{
    std::string text = matched(first, last);
    boost::algorithm::erase_all(text, "{");
    boost::algorithm::erase_all(text, "}");
    boost::algorithm::erase_all(text, "\"");
    boost::algorithm::erase_all(text, "'");
    // Trimming comes last because blanks just inside braces or quotes reach the ends only once
    // those signs are gone: { "out.hex" } first becomes out.hex with blanks around it, then
    // out.hex alone.
    boost::algorithm::trim(text);
    return text;
}

// Widens both numbers to 64 bits and passes them on unchanged. The area actions hand in rangeStart
// and rangeEnd, so the second number of a script range goes in as it was written and nothing is
// subtracted from it: {0x100, 0x20} gives MemoryArea(0x100, 0x20).
Buffer::MemoryArea makeArea(std::uint32_t start, std::uint32_t length)
{
    return Buffer::MemoryArea(std::uint64_t(start), std::uint64_t(length));
}

// The bare keyword and the value form of an output format share an action;
// the bare form hands over the keyword itself.
bool isValueForm(ScriptParser::TextIterator first, ScriptParser::TextIterator last, const char* keyword)
{
    // In the value form the action sits on the value alone: for MotorolaS_32 the characters are
    // 32, which differ from the keyword, and valueRegister holds the number just read. In the bare
    // form no value was read, so valueRegister must not be used: it is still 0 or left over from
    // an earlier option of the command.
    return matched(first, last) != keyword;
}

}  // namespace

// Runs at the start of each command object, so values and ranges of the command before cannot leak
// into the next one. It leaves commands, currentCommand and the shared text calculator alone.
void ScriptParser::resetCommandState() const
{
    lastCommandTokens.clear();
    lastCommandText.clear();
    tokenText.clear();
    valueList.clear();
    valueRegister = 0;
    rangeStart = 0;
    rangeEnd = 0;
}

// Adds to the end, so the trace lists the actions in the order they fired, for example
// "CmdNewBuffer: Begin -> SetName -> SetFileAsSource -> End". A command that stops matching
// halfway leaves a trace without "End", whose last entry is the last traced action that was
// reached.
void ScriptParser::trace(const char* traceText) const
{
    lastCommandTokens += traceText;
}

// Called from the Begin actions, which fire as soon as the keyword has matched. The later actions
// of the same command write into the object made here through current, and must name the same
// Command type as their Begin action did.
template <typename Command>
void ScriptParser::beginCommand(const char* traceText) const
{
    // The reset has to come before the trace, which it would otherwise wipe out.
    resetCommandState();
    trace(traceText);
    // If the allocation fails nothing is half built and currentCommand keeps
    // its value.
    currentCommand = new Command();
}

// The positions span the whole command, from its keyword to its last option. A command joins the
// list only when it has matched to its end, so one that breaks off stays out of commands and
// leaves lastCommandText empty, as the reset made it.
void ScriptParser::endCommand(TextIterator first, TextIterator last) const
{
    trace("End");
    lastCommandText.append(first, last);
    commands.push_back(currentCommand);
}

// NEW_BUFFER

void ScriptParser::CmdNewBuffer_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdNewBuffer>("CmdNewBuffer: Begin -> ");
}

void ScriptParser::SetName_NewBuffer(TextIterator first, TextIterator last) const
{
    trace("SetName -> ");
    current<CmdNewBuffer>().bufferName = matched(first, last);
}

void ScriptParser::SetRawFileAsSource(TextIterator first, TextIterator last) const
{
    trace("SetRawFileAsSource -> ");
    CmdNewBuffer& command = current<CmdNewBuffer>();
    command.fileName = cleanFileText(first, last);
    command.sourceKind = FromFile;
    command.isRawBinaryFile = true;
}

// Leaves isRawBinaryFile as the new command had it. That flag is the only thing that tells this
// source from SetRawFileAsSource, since both set sourceKind to FromFile.
void ScriptParser::SetFileAsSource(TextIterator first, TextIterator last) const
{
    trace("SetFileAsSource -> ");
    CmdNewBuffer& command = current<CmdNewBuffer>();
    command.fileName = cleanFileText(first, last);
    command.sourceKind = FromFile;
}

// Fires after the closing brace, when the value actions have run for each element, so valueList is
// complete. An empty list {} still selects FromValues, with no values.
void ScriptParser::SetHexList(TextIterator, TextIterator) const
{
    trace("SetHexList -> ");
    CmdNewBuffer& command = current<CmdNewBuffer>();
    command.hexList = valueList;
    command.sourceKind = FromValues;
}

// Serves FROM_BUFFER, where it fires once, and FROM_BUFFERS, where it fires once per name. Names
// keep their script order and duplicates stay. An empty FROM_BUFFERS list never gets here, so
// sourceKind then stays as constructed, as it does for EMPTY, which has no action.
void ScriptParser::AddBufferAsSource(TextIterator first, TextIterator last) const
{
    trace("AddBufferAsSource -> ");
    CmdNewBuffer& command = current<CmdNewBuffer>();
    command.sourceBufferNames.push_back(matched(first, last));
    command.sourceKind = FromBuffers;
}

// The matched characters are ignored because the value has already been worked out into
// valueRegister. The separate flag is needed since 0 is a valid address and could not stand for
// "not given".
void ScriptParser::SetStartAddress(TextIterator, TextIterator) const
{
    trace("SetStartAddress -> ");
    CmdNewBuffer& command = current<CmdNewBuffer>();
    command.startAddress = valueRegister;
    command.hasStartAddress = true;
}

void ScriptParser::SetByteOrder_BigEndian_NewBuffer(TextIterator, TextIterator) const
{
    trace("SetByteOrder_BigEndian -> ");
    current<CmdNewBuffer>().byteOrder = Buffer::BigEndian;
}

void ScriptParser::SetByteOrder_LittleEndian_NewBuffer(TextIterator, TextIterator) const
{
    trace("SetByteOrder_LittleEndian -> ");
    current<CmdNewBuffer>().byteOrder = Buffer::LittleEndian;
}

// Fires once per complete range, when both rangeStart and rangeEnd are set. The next range
// overwrites the two, so the area has to be stored here; areas of repeated options add up.
void ScriptParser::AddArea_NewBuffer(TextIterator, TextIterator) const
{
    trace("AddArea -> ");
    current<CmdNewBuffer>().areas.push_back(makeArea(rangeStart, rangeEnd));
}

// Assigns where AddArea_NewBuffer appends: with several of these options the last one counts.
void ScriptParser::SetBufferRange(TextIterator, TextIterator) const
{
    trace("SetBufferRange -> ");
    current<CmdNewBuffer>().bufferRange = makeArea(rangeStart, rangeEnd);
}

void ScriptParser::CmdNewBuffer_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

// FILL_BUFFER

void ScriptParser::CmdFillBuffer_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdFillBuffer>("CmdFillBuffer: Begin -> ");
}

void ScriptParser::SetName_FillBuffer(TextIterator first, TextIterator last) const
{
    trace("SetName -> ");
    current<CmdFillBuffer>().bufferName = matched(first, last);
}

void ScriptParser::SetFillPattern(TextIterator, TextIterator) const
{
    trace("SetFillPattern -> ");
    CmdFillBuffer& command = current<CmdFillBuffer>();
    command.fillValues = valueList;
    command.fillKind = WithFiller;
}

// Only the name is noted; nothing is looked up here. fillKind tells later which of crcName,
// hashName and fillValues applies.
void ScriptParser::SetFillCrc(TextIterator first, TextIterator last) const
{
    trace("SetFillCrc -> ");
    CmdFillBuffer& command = current<CmdFillBuffer>();
    command.crcName = matched(first, last);
    command.fillKind = WithCrc;
}

void ScriptParser::SetFillHash(TextIterator first, TextIterator last) const
{
    trace("SetFillHash -> ");
    CmdFillBuffer& command = current<CmdFillBuffer>();
    command.hashName = matched(first, last);
    command.fillKind = WithHash;
}

// Shares fillValues with SetFillPattern; only fillKind keeps the two sources apart.
void ScriptParser::SetFillValues(TextIterator, TextIterator) const
{
    trace("SetFillValues -> ");
    CmdFillBuffer& command = current<CmdFillBuffer>();
    command.fillValues = valueList;
    command.fillKind = WithValues;
}

// The positions lie between the quotes, so only blanks have to go: " abc " fills with abc, and a
// text of nothing but blanks gives an empty string.
void ScriptParser::SetFillString(TextIterator first, TextIterator last) const
{
    trace("SetFillString -> ");
    std::string text = matched(first, last);
    boost::algorithm::trim(text);
    current<CmdFillBuffer>().setFillString(text);
}

void ScriptParser::SetByteOrder_BigEndian_FillBuffer(TextIterator, TextIterator) const
{
    trace("SetByteOrder_BigEndian -> ");
    current<CmdFillBuffer>().byteOrder = Buffer::BigEndian;
}

void ScriptParser::SetByteOrder_LittleEndian_FillBuffer(TextIterator, TextIterator) const
{
    trace("SetByteOrder_LittleEndian -> ");
    current<CmdFillBuffer>().byteOrder = Buffer::LittleEndian;
}

void ScriptParser::AddArea_FillBuffer(TextIterator, TextIterator) const
{
    trace("AddArea -> ");
    current<CmdFillBuffer>().areas.push_back(makeArea(rangeStart, rangeEnd));
}

void ScriptParser::CmdFillBuffer_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

// PRINT_TEXT

void ScriptParser::SetTokenText(TextIterator first, TextIterator last) const
{
    // The raw text waits here until CmdPrintText_End, because the options stand between it and the
    // end of the command. This action adds nothing to the trace.
    tokenText.assign(first, last);
}

void ScriptParser::CmdPrintText_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdPrintText>("CmdPrintText_Begin: Begin -> ");
    // Must follow beginCommand, which makes the object that current returns. All PRINT_TEXT
    // commands of this parser share the one calculator.
    current<CmdPrintText>().calculator = textCalculator();
}

const std::shared_ptr<TextCalculator>& ScriptParser::textCalculator() const
{
    // Made at the first PRINT_TEXT and not in the constructor: a ScriptCalculator holds a
    // ScriptParser of its own, so a parser that built its calculator at once would build parsers
    // without end.
    if (!printTextCalculator) printTextCalculator = std::make_shared<ScriptCalculator>();
    return printTextCalculator;
}

void ScriptParser::AddResolveSymbolName_PrintText(TextIterator first, TextIterator last) const
{
    trace("AddResolveSymbolName -> ");
    std::vector<std::string>& names = current<CmdPrintText>().resolveSymbolNames;
    // Each name goes to the front, so the list ends up in reverse script order: {A, B, C} is kept
    // as C, B, A. CALL_APP orders its names by length instead.
    names.insert(names.begin(), matched(first, last));
}

void ScriptParser::CmdPrintText_End(TextIterator first, TextIterator last) const
{
    // Does the steps of endCommand itself because the text has to be cleaned and stored before the
    // command is handed over. lastCommandText takes the command as written, with its braces.
    trace("End");
    lastCommandText.append(first, last);
    // Every brace goes, not only the pair around the text.
    tokenText.erase(std::remove_if(tokenText.begin(), tokenText.end(), [](char c) { return c == '{' || c == '}'; }),
                    tokenText.end());
    // Quotes are kept, unlike in file names: { "a" } becomes "a" with its quotes. Trimming follows
    // the braces for the same reason as in cleanFileText.
    boost::algorithm::trim(tokenText);
    current<CmdPrintText>().text = tokenText;
    commands.push_back(currentCommand);
}

// PRINT_BUFFER, PRINT_CRC, PRINT_HASH

void ScriptParser::CmdPrintBuffer_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdPrintBuffer>("CmdPrintBuffer: Begin -> ");
}

void ScriptParser::SetName_PrintBuffer(TextIterator first, TextIterator last) const
{
    trace("SetName -> ");
    current<CmdPrintBuffer>().bufferName = matched(first, last);
}

void ScriptParser::AddArea_PrintBuffer(TextIterator, TextIterator) const
{
    trace("AddArea -> ");
    current<CmdPrintBuffer>().areas.push_back(makeArea(rangeStart, rangeEnd));
}

void ScriptParser::CmdPrintBuffer_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

void ScriptParser::CmdPrintCrc_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdPrintCrc>("CmdPrintCrc_Begin: Begin -> ");
}

void ScriptParser::SetName_PrintCrc(TextIterator first, TextIterator last) const
{
    trace("SetName -> ");
    current<CmdPrintCrc>().crcName = matched(first, last);
}

void ScriptParser::CmdPrintCrc_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

void ScriptParser::CmdPrintHash_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdPrintHash>("CmdPrintHash_Begin: Begin -> ");
}

// The name of the hash is kept in the command's text member, where SetName_PrintCrc uses crcName.
void ScriptParser::SetName_PrintHash(TextIterator first, TextIterator last) const
{
    trace("SetName -> ");
    current<CmdPrintHash>().text = matched(first, last);
}

void ScriptParser::CmdPrintHash_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

// WRITE_FILE

void ScriptParser::CmdWriteFile_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdWriteFile>("CmdWriteFile: Begin -> ");
}

void ScriptParser::SetFileName(TextIterator first, TextIterator last) const
{
    trace("SetFileName -> ");
    current<CmdWriteFile>().fileName = cleanFileText(first, last);
}

void ScriptParser::AddBufferToExportList(TextIterator first, TextIterator last) const
{
    trace("AddBufferToExportList -> ");
    current<CmdWriteFile>().exportList.push_back(matched(first, last));
}

// Changes the format alone; style settings made by an earlier -setFormat of the same command stay
// in place.
void ScriptParser::SetExportFormatOptionRawBinary(TextIterator, TextIterator) const
{
    trace("SetExportFormatOptionRawBinary -> ");
    current<CmdWriteFile>().exportFormat = RawBinary;
}

void ScriptParser::SetExportFormatOptionIntelHexExtended(TextIterator first, TextIterator last) const
{
    trace("SetExportFormatOptionIntelHexExtended -> ");
    CmdWriteFile& command = current<CmdWriteFile>();
    command.exportFormat = IntelHexExtended;
    // The addressing mode is left alone: an earlier IntelHexSegment keeps it.
    if (isValueForm(first, last, "IntelHexExtended")) command.intelHexStyle.dataRecordLength = valueRegister;
}

// Besides the format this sets the addressing mode, which no other format action touches.
// IntelHexSegment_16 also sets dataRecordLength to 16, while the bare keyword leaves the length as
// it was.
void ScriptParser::SetExportFormatOptionIntelHexSegment(TextIterator first, TextIterator last) const
{
    trace("SetExportFormatOptionIntelHexSegment -> ");
    CmdWriteFile& command = current<CmdWriteFile>();
    command.exportFormat = IntelHexSegment;
    command.intelHexStyle.addressingMode = Io::Export::SegmentAddressing;
    if (isValueForm(first, last, "IntelHexSegment")) command.intelHexStyle.dataRecordLength = valueRegister;
}

void ScriptParser::SetExportFormatOptionEmbeddedC_Assembler(TextIterator first, TextIterator last) const
{
    trace("SetExportFormatOptionEmbeddedC_Assembler -> ");
    CmdWriteFile& command = current<CmdWriteFile>();
    command.exportFormat = EmbeddedC_Assembler;
    if (isValueForm(first, last, "EmbeddedC_Assembler")) command.embeddedCStyle.elementsPerLine = valueRegister;
}

void ScriptParser::SetExportFormatOptionMotorolaS(TextIterator first, TextIterator last) const
{
    trace("SetExportFormatOptionMotorolaS -> ");
    CmdWriteFile& command = current<CmdWriteFile>();
    command.exportFormat = MotorolaS;
    if (isValueForm(first, last, "MotorolaS")) command.motorolaStyle.maximumRecordSize = valueRegister;
}

// The positions begin at the optional dot, so .text is stored with its dot.
void ScriptParser::SetExecutionStartAddress_Name(TextIterator first, TextIterator last) const
{
    trace("SetExecutionStartAddress -> ");
    current<CmdWriteFile>().embeddedCStyle.sectionName = matched(first, last);
}

void ScriptParser::SetExecutionStartAddress_Value(TextIterator, TextIterator) const
{
    trace("SetExecutionStartAddress -> ");
    CmdWriteFile& command = current<CmdWriteFile>();
    command.executionStartAddress = valueRegister;
    // As with the start address of NEW_BUFFER, the flag lets an address of 0 count as given.
    command.hasExecutionStartAddress = true;
}

void ScriptParser::CmdWriteFile_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

// NEW_CRC

void ScriptParser::CmdNewCrc_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdNewCrc>("CmdNewCrc: Begin -> ");
}

void ScriptParser::SetCrcName(TextIterator first, TextIterator last) const
{
    trace("SetCrcName -> ");
    current<CmdNewCrc>().crcName = matched(first, last);
}

void ScriptParser::AddFromBuffer_NewCrc(TextIterator first, TextIterator last) const
{
    trace("AddFromBuffer -> ");
    current<CmdNewCrc>().sourceBufferNames.push_back(matched(first, last));
}

void ScriptParser::AddArea_NewCrc(TextIterator, TextIterator) const
{
    trace("AddArea -> ");
    current<CmdNewCrc>().areas.push_back(makeArea(rangeStart, rangeEnd));
}

// One action serves all the checksum keywords: the grammar binds the number and the trace text of
// each kind to it, so it needs no positions. A repeated -setType overwrites the one before.
void ScriptParser::SetCrcType(std::uint32_t crcType, const std::string& traceText) const
{
    trace(traceText.c_str());
    current<CmdNewCrc>().crcType = crcType;
}

void ScriptParser::CmdNewCrc_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

// NEW_HASH

void ScriptParser::CmdNewHash_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdNewHash>("CmdNewHash: Begin -> ");
}

void ScriptParser::SetHashName(TextIterator first, TextIterator last) const
{
    trace("SetHashName -> ");
    current<CmdNewHash>().hashName = matched(first, last);
}

void ScriptParser::AddFromBuffer_NewHash(TextIterator first, TextIterator last) const
{
    trace("AddFromBuffer -> ");
    current<CmdNewHash>().sourceBufferNames.push_back(matched(first, last));
}

void ScriptParser::AddArea_NewHash(TextIterator, TextIterator) const
{
    trace("AddArea -> ");
    current<CmdNewHash>().areas.push_back(makeArea(rangeStart, rangeEnd));
}

void ScriptParser::SetHashType(std::uint32_t hashType, const std::string& traceText) const
{
    trace(traceText.c_str());
    current<CmdNewHash>().hashType = hashType;
}

void ScriptParser::CmdNewHash_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

// CALL_APP

void ScriptParser::CmdCallApp_Begin(TextIterator, TextIterator) const
{
    beginCommand<CmdCallApp>("CmdCallApp: Begin -> ");
}

void ScriptParser::SetAppLocation(TextIterator first, TextIterator last) const
{
    trace("SetAppLocation -> ");
    current<CmdCallApp>().appLocation = cleanFileText(first, last);
}

// Only braces and the blanks at the ends go. Quotes stay, unlike in the program's location: {-o "a
// b"} is passed on as -o "a b".
void ScriptParser::SetArguments(TextIterator first, TextIterator last) const
{
    trace("SetArguments -> ");
    std::string text = matched(first, last);
    boost::algorithm::erase_all(text, "{");
    boost::algorithm::erase_all(text, "}");
    boost::algorithm::trim(text);
    current<CmdCallApp>().arguments = text;
}

void ScriptParser::AddResolveSymbolName_CallApp(TextIterator first, TextIterator last) const
{
    trace("AddResolveSymbolName -> ");
    std::vector<std::string>& names = current<CmdCallApp>().resolveSymbolNames;
    const std::string name = matched(first, last);
    // Decreasing length; a name goes before the first strictly shorter one.
    auto position = names.begin();
    while (position != names.end() && position->size() >= name.size()) ++position;
    // Names of equal length keep their script order: AB, ABCD, XY is stored as ABCD, AB, XY. A
    // name that is part of a longer one therefore always stands after it.
    names.insert(position, name);
}

void ScriptParser::CmdCallApp_End(TextIterator first, TextIterator last) const
{
    endCommand(first, last);
}

}  // namespace Parser
