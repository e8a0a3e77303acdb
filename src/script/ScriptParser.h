#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/noncopyable.hpp>
#include <boost/spirit/include/classic_grammar.hpp>

#include "commands/CmdApi.h"
#include "commands/TextCalculator.h"
#include "script/ExpressionMemo.h"
#include "script/VariableStore.h"

namespace Parser {

// The script interpreter: one object reads, prepares, parses and runs one
// script. It is also the grammar of the script language; the semantic
// actions are its const member functions, so the fields they change are
// mutable.
class ScriptParser : public boost::spirit::classic::grammar<ScriptParser>, private boost::noncopyable {
public:
    typedef const char* TextIterator;

    template <typename ScannerT>
    struct definition;  // the grammar itself: ScriptGrammar.h

    // What a parse of a prepared text built, for looking at it without
    // running anything (tests). The commands are handed over to the caller.
    struct ParseOutcome {
        bool complete = false;
        std::size_t consumed = 0;
        std::string lastCommandTokens;
        std::string lastCommandText;
        std::vector<std::unique_ptr<WrapperLib::CmdApi>> commands;
    };

    ScriptParser(const std::string& scriptFile, const std::map<std::string, std::string>& variables);
    ScriptParser();
    virtual ~ScriptParser();

    bool runScript();
    // Starts from the state of a fresh parser whatever was parsed before, so
    // one parser may calculate any number of texts.
    std::string calculate(std::string text);

    bool getShowMessages() const { return showMessages; }
    void setShowMessages(bool flag) { showMessages = flag; }

    // Comments, SUBSTITUTE lines and text variables (the store's text
    // variables, emptied on the way) applied to text. False, after the
    // message, when a variable name is not a valid regular expression.
    bool prepareScriptText(std::string& text);

    // Parses an already prepared text with the grammar, runs no command.
    ParseOutcome parseOnly(const std::string& text);

    static std::string formatHex8(std::uint32_t value);

    // Off, failed expression steps are parsed again wherever they are
    // retried, as by the grammar alone: for tests that compare the two (the
    // time then grows threefold with each unclosed '(').
    void setRememberFailedSteps(bool remember) { rememberFailedSteps = remember; }

private:
    bool parseText(const std::string& text, std::size_t& consumed) const;
    void deleteCommands() const;
    void reportParseError(const std::string& text, std::size_t consumed) const;

    template <typename Command>
    Command& current() const { return *static_cast<Command*>(currentCommand); }
    template <typename Command>
    void beginCommand(const char* traceText) const;
    void endCommand(TextIterator first, TextIterator last) const;
    void trace(const char* traceText) const;

    // The memo of failed expression steps (ExpressionMemo.h), by position.
    bool expressionStepFailedAt(TextIterator position) const;
    void replayExpressionStep(TextIterator position) const;
    std::size_t beginExpressionStep() const;
    void endExpressionStep(std::size_t mark, TextIterator position, bool matched) const;
    bool expressionValuesExact() const;
    void resetCommandState() const;
    void executeCommands();
    // The calculator of the PRINT_TEXT commands, made when the first one is
    // parsed.
    const std::shared_ptr<WrapperLib::TextCalculator>& textCalculator() const;

    // Values and expressions.
    void PushNumber(std::uint32_t value) const;
    void Add() const;
    void Subtract() const;
    void Multiply() const;
    void Divide() const;
    void Modulo() const;
    void combineTop(ValueOperator op) const;
    void PopValue() const;
    void AppendValue(TextIterator first, TextIterator last) const;
    void SetRangeStart(TextIterator first, TextIterator last) const;
    void SetRangeEnd(TextIterator first, TextIterator last) const;
    void SetTokenText(TextIterator first, TextIterator last) const;

    // NEW_BUFFER
    void CmdNewBuffer_Begin(TextIterator first, TextIterator last) const;
    void SetName_NewBuffer(TextIterator first, TextIterator last) const;
    void SetRawFileAsSource(TextIterator first, TextIterator last) const;
    void SetFileAsSource(TextIterator first, TextIterator last) const;
    void SetHexList(TextIterator first, TextIterator last) const;
    void AddBufferAsSource(TextIterator first, TextIterator last) const;
    void SetStartAddress(TextIterator first, TextIterator last) const;
    void SetByteOrder_BigEndian_NewBuffer(TextIterator first, TextIterator last) const;
    void SetByteOrder_LittleEndian_NewBuffer(TextIterator first, TextIterator last) const;
    void AddArea_NewBuffer(TextIterator first, TextIterator last) const;
    void SetBufferRange(TextIterator first, TextIterator last) const;
    void CmdNewBuffer_End(TextIterator first, TextIterator last) const;

    // FILL_BUFFER
    void CmdFillBuffer_Begin(TextIterator first, TextIterator last) const;
    void SetName_FillBuffer(TextIterator first, TextIterator last) const;
    void SetFillPattern(TextIterator first, TextIterator last) const;
    void SetFillCrc(TextIterator first, TextIterator last) const;
    void SetFillHash(TextIterator first, TextIterator last) const;
    void SetFillValues(TextIterator first, TextIterator last) const;
    void SetFillString(TextIterator first, TextIterator last) const;
    void SetByteOrder_BigEndian_FillBuffer(TextIterator first, TextIterator last) const;
    void SetByteOrder_LittleEndian_FillBuffer(TextIterator first, TextIterator last) const;
    void AddArea_FillBuffer(TextIterator first, TextIterator last) const;
    void CmdFillBuffer_End(TextIterator first, TextIterator last) const;

    // PRINT_TEXT, PRINT_BUFFER, PRINT_CRC, PRINT_HASH
    void CmdPrintText_Begin(TextIterator first, TextIterator last) const;
    void AddResolveSymbolName_PrintText(TextIterator first, TextIterator last) const;
    void CmdPrintText_End(TextIterator first, TextIterator last) const;
    void CmdPrintBuffer_Begin(TextIterator first, TextIterator last) const;
    void SetName_PrintBuffer(TextIterator first, TextIterator last) const;
    void AddArea_PrintBuffer(TextIterator first, TextIterator last) const;
    void CmdPrintBuffer_End(TextIterator first, TextIterator last) const;
    void CmdPrintCrc_Begin(TextIterator first, TextIterator last) const;
    void SetName_PrintCrc(TextIterator first, TextIterator last) const;
    void CmdPrintCrc_End(TextIterator first, TextIterator last) const;
    void CmdPrintHash_Begin(TextIterator first, TextIterator last) const;
    void SetName_PrintHash(TextIterator first, TextIterator last) const;
    void CmdPrintHash_End(TextIterator first, TextIterator last) const;

    // WRITE_FILE
    void CmdWriteFile_Begin(TextIterator first, TextIterator last) const;
    void SetFileName(TextIterator first, TextIterator last) const;
    void AddBufferToExportList(TextIterator first, TextIterator last) const;
    void SetExportFormatOptionRawBinary(TextIterator first, TextIterator last) const;
    void SetExportFormatOptionIntelHexExtended(TextIterator first, TextIterator last) const;
    void SetExportFormatOptionIntelHexSegment(TextIterator first, TextIterator last) const;
    void SetExportFormatOptionEmbeddedC_Assembler(TextIterator first, TextIterator last) const;
    void SetExportFormatOptionMotorolaS(TextIterator first, TextIterator last) const;
    void SetExecutionStartAddress_Name(TextIterator first, TextIterator last) const;
    void SetExecutionStartAddress_Value(TextIterator first, TextIterator last) const;
    void CmdWriteFile_End(TextIterator first, TextIterator last) const;

    // NEW_CRC
    void CmdNewCrc_Begin(TextIterator first, TextIterator last) const;
    void SetCrcName(TextIterator first, TextIterator last) const;
    void AddFromBuffer_NewCrc(TextIterator first, TextIterator last) const;
    void AddArea_NewCrc(TextIterator first, TextIterator last) const;
    void SetCrcType(std::uint32_t crcType, const std::string& traceText) const;
    void CmdNewCrc_End(TextIterator first, TextIterator last) const;

    // NEW_HASH
    void CmdNewHash_Begin(TextIterator first, TextIterator last) const;
    void SetHashName(TextIterator first, TextIterator last) const;
    void AddFromBuffer_NewHash(TextIterator first, TextIterator last) const;
    void AddArea_NewHash(TextIterator first, TextIterator last) const;
    void SetHashType(std::uint32_t hashType, const std::string& traceText) const;
    void CmdNewHash_End(TextIterator first, TextIterator last) const;

    // CALL_APP
    void CmdCallApp_Begin(TextIterator first, TextIterator last) const;
    void SetAppLocation(TextIterator first, TextIterator last) const;
    void SetArguments(TextIterator first, TextIterator last) const;
    void AddResolveSymbolName_CallApp(TextIterator first, TextIterator last) const;
    void CmdCallApp_End(TextIterator first, TextIterator last) const;

    mutable VariableStore variableStore;
    mutable WrapperLib::CmdApi* currentCommand = nullptr;
    mutable std::deque<WrapperLib::CmdApi*> commands;
    mutable std::string tokenText;
    mutable std::uint32_t valueRegister = 0;
    mutable std::deque<std::uint32_t> expressionStack;
    mutable std::uint32_t rangeStart = 0;
    mutable std::uint32_t rangeEnd = 0;
    mutable std::vector<std::uint32_t> valueList;
    mutable std::string lastCommandTokens;
    mutable std::string lastCommandText;
    mutable TextIterator parseBegin = nullptr;
    mutable ExpressionMemo expressionMemo;
    mutable std::shared_ptr<WrapperLib::TextCalculator> printTextCalculator;
    bool rememberFailedSteps = true;
    bool showMessages = true;
    std::map<std::string, std::string> commandLineVariables;
    std::string scriptFile;
};

// Executes one command; a standard exception that escapes it is reported as
// "Error: " + what() + " - command aborted." and counts as a failure.
bool executeGuarded(WrapperLib::CmdApi& command, VariableStore& store);

}  // namespace Parser
