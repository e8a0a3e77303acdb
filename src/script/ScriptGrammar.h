/*
 * Decides which texts are scripts and ties each element to the parser action it fires. A command
 * that builds an object fires Begin on its keyword, then the actions for its name, source and
 * options, and End once all of it has matched. Numbers go through a value stack: PushNumber and
 * the operator actions work on it, PopValue ends an expression, and the action after it uses the
 * result. Rules refer to each other by reference, so the order in which they are assigned is free,
 * while the order of alternatives inside a rule decides what matches.
 */
#pragma once

// The script language as a Spirit Classic grammar. Ordered choice never
// returns to a later alternative once one has matched, repetition gives
// nothing back, and actions fire as soon as their element has matched and
// are never undone: scripts rely on all three.

#include <cstdint>
#include <string>

#include <boost/bind/bind.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_functor_parser.hpp>

#include "commands/CrcKinds.h"
#include "commands/HashKinds.h"
#include "platform/BigStackThread.h"
#include "script/ScriptParser.h"

namespace Parser {

// A plain function without arguments, as eps_p wants for a condition. It is called anew each time
// a nested expression is tried, so the answer fits the depth reached at that moment.
inline bool stackHasRoom()
{
    return Platform::stackHasRoom();
}

// Spirit Classic asks a grammar for this nested template: it constructs it with the grammar object
// for the scanner type in use and parses from start(). The rules live as long as the definition
// and point at one another, so they have to stay members and must not become locals of the
// constructor.
template <typename ScannerT>
struct ScriptParser::definition {
    // A rule hides the type of what is assigned to it, which is what lets expression and
    // expressionStep refer to each other.
    typedef boost::spirit::classic::rule<ScannerT> Rule;

    // Lexical rules
    Rule ws, openBrace, closeBrace, assign, separator, quote, name, text;
    // Values
    Rule hexPrefix, number, expressionStep, expression, value, valueList, addressRange;
    // Start rule
    Rule script;
    // NEW_BUFFER
    Rule newBufferCommand, newBufferSource, newBufferOptions, startAddressOption, startAddressSetting,
        newByteOrderOption, newAreasOption, bufferRangeOption;
    // FILL_BUFFER
    Rule fillBufferCommand, fillSource, fillBufferOptions, fillByteOrderOption, fillAreasOption;
    // PRINT_TEXT, PRINT_BUFFER, PRINT_CRC, PRINT_HASH
    Rule printTextCommand, printTextOptions, printBufferCommand, printBufferOptions, printCrcCommand,
        printHashCommand;
    // WRITE_FILE
    Rule writeFileCommand, writeFileBuffers, writeFileOptions, formatOption, executionAddressOption;
    // NEW_CRC, NEW_HASH
    Rule newCrcCommand, crcSource, newCrcOptions, crcAreasOption, crcTypeOption;
    Rule newHashCommand, hashSource, newHashOptions, hashAreasOption, hashTypeOption;
    // CALL_APP
    Rule callAppCommand, callAppArguments, callAppOptions;
    // CALCULATE
    Rule calculateCommand;

    // One step of an expression's repetition, remembered where it fails:
    // the step is parsed at most once at each position where it does not
    // match, and a retry there does again what it did to the value stack.
    struct RememberedExpressionStep {
        // The step yields no value of its own; its whole effect is what its actions do to the
        // value stack.
        typedef boost::spirit::classic::nil_t result_t;

        // Spirit copies this functor into the rule that uses it, so it holds pointers. step points
        // at a member of the same definition, parser at the grammar object; both must outlive the
        // rule.
        const Rule* step;
        const ScriptParser* parser;

        // Follows the functor_parser convention: the result is the number of characters matched,
        // or -1 for no match.
        std::ptrdiff_t operator()(const ScannerT& scan, result_t&) const
        {
            // A copy is needed because scan.first refers to the caller's position and step->parse
            // moves it, while the failure has to be recorded at the place where the step began.
            const TextIterator start = scan.first;
            // The replay repeats only the changes to the value stack. It consumes nothing and
            // reports a failure, just as parsing the step again would.
            if (parser->expressionStepFailedAt(start)) {
                parser->replayExpressionStep(start);
                return -1;
            }
            // Steps nest as expressions do, and inner ones begin and end during the parse call
            // below. Each begin therefore needs its own end with its own mark, for a match as well
            // as for a failure, so no return may stand between the two.
            const std::size_t mark = parser->beginExpressionStep();
            const auto matched = step->parse(scan);
            parser->endExpressionStep(mark, start, bool(matched));
            return matched ? matched.length() : -1;
        }
    };

    explicit definition(const ScriptParser& self)
    {
        using namespace boost::spirit::classic;
        using namespace boost::placeholders;
        typedef ScriptParser P;
        // The definition gets the parser as const, so the actions have to be const members.
        // RangeAction is for those that take the matched positions, PlainAction for those without
        // arguments.
        typedef void (P::*RangeAction)(TextIterator, TextIterator) const;
        typedef void (P::*PlainAction)() const;
        const P* parser = &self;

        // Actions on a matched element get its first and last position; the
        // operators and PopValue get nothing (bind drops the positions).
        auto on = [parser](RangeAction action) { return boost::bind(action, parser, _1, _2); };
        auto fire = [parser](PlainAction action) { return boost::bind(action, parser); };
        // The keywords and trace texts of the -setType options come from the
        // kind tables. The alternatives stay written out in the order they are
        // tried: the first keyword that matches wins, where a symbol table
        // would take the longest.
        auto crcKeyword = [parser](WrapperLib::CrcType type) {
            // str_p keeps a pointer to the keyword and does not copy it, so the table entry must
            // live as long as the grammar. The trace text is copied into a string held by the
            // action.
            const WrapperLib::CrcKind& kind = WrapperLib::crcKind(type);
            return str_p(kind.keyword)[boost::bind(&P::SetCrcType, parser, static_cast<std::uint32_t>(kind.type),
                                                   std::string(kind.traceText))];
        };
        auto hashKeyword = [parser](WrapperLib::HashType type) {
            const WrapperLib::HashKind& kind = WrapperLib::hashKind(type);
            return str_p(kind.keyword)[boost::bind(&P::SetHashType, parser, static_cast<std::uint32_t>(kind.type),
                                                   std::string(kind.traceText))];
        };
        // These parsers take no sign and do not wrap: a number beyond 32 bits does not match.
        // 4294967295 is the largest decimal number, and 4294967296 fails.
        const uint_parser<std::uint32_t, 16> hexNumber = uint_parser<std::uint32_t, 16>();
        const uint_parser<std::uint32_t, 10> decNumber = uint_parser<std::uint32_t, 10>();

        // Takes line breaks too and may match nothing, so a command can run over several lines.
        // Expressions skip only blank_p, that is spaces and tabs, and so end at a line break.
        ws = *space_p;
        openBrace = ws >> ch_p('{') >> ws;
        closeBrace = ws >> ch_p('}') >> ws;
        assign = ws >> ch_p('=') >> ws;
        // May be empty, and may follow the last element: {A B}, {A,B} and {A;B,} each hold two
        // names. The signs must stand together, though: A,;B is accepted, A , , B is not.
        separator = ws >> *(ch_p(',') | ch_p(';')) >> ws;
        // Either sign ends what either sign began, so a quoted text stops at the first quote of
        // whichever kind.
        quote = ch_p('"') | ch_p('\'');
        // '-' is part of a name and the repetition takes all it can, so a blank must stand before
        // an option that follows a name: A-setType is one single name.
        name = +(alnum_p | ch_p('#') | ch_p('@') | ch_p('_') | ch_p('-') | ch_p('!') | ch_p('<') | ch_p('>') |
                 ch_p('&'));
        // The quoted form goes on to the next blank after the closing quote, so "my file".hex is
        // one text. The last form also catches what the first two refuse: {} has nothing between
        // its braces and matches there as two plain characters, which the actions that remove
        // braces turn into an empty text.
        text = (openBrace >> +(anychar_p - ch_p('}')) >> closeBrace) |
               (quote >> +(anychar_p - quote) >> quote >> *(anychar_p - space_p)) | +(anychar_p - space_p);

        // Any number of zeros may stand before the x, even none: 0x1F, 00x1F and x1F are the same
        // number.
        hexPrefix = *ch_p('0') >> (ch_p('x') | ch_p('X'));
        // Hexadecimal has to be tried first: the decimal parser would take the 0 of 0x10 and leave
        // x10 behind. For 0010 the prefix fails at the 1, the position goes back, and the decimal
        // parser reads 10.
        number = (hexPrefix >> hexNumber[boost::bind(&P::PushNumber, parser, _1)]) |
                 decNumber[boost::bind(&P::PushNumber, parser, _1)];
        // Operators and parentheses recurse once per level: a level that
        // would leave the stack nearly exhausted does not match, so absurd
        // nesting fails to parse instead of crashing.
        const auto nestedExpression = eps_p(&stackHasRoom) >> expression;
        // The right operand is a whole expression and takes all it can, so operators have no
        // precedence and group to the right. For 2*3+4 the 2 is pushed, then the nested expression
        // makes 3+4 = 7, and only then does Multiply fire, giving 14. In the same way 10-2-3 is
        // 10-(2-3) = 11. Parentheses end the nested expression early: (2*3)+4 is 10.
        expressionStep = (*blank_p >> (ch_p('+') >> *blank_p >> nestedExpression)[fire(&P::Add)]) |
                         (ch_p('-') >> *blank_p >> nestedExpression)[fire(&P::Subtract)] |
                         (ch_p('*') >> *blank_p >> nestedExpression)[fire(&P::Multiply)] |
                         (ch_p('/') >> *blank_p >> nestedExpression)[fire(&P::Divide)] |
                         (ch_p('%') >> *blank_p >> nestedExpression)[fire(&P::Modulo)] |
                         (ch_p('(') >> *blank_p >> nestedExpression >> ch_p(')')) | (number >> *blank_p);
        // A step that matches takes at least one character, so the repetition ends. It ends with a
        // step that fails, which is why even a well-formed expression leaves a failure to remember
        // for the levels around it.
        expression = +functor_parser<RememberedExpressionStep>(RememberedExpressionStep{&expressionStep, parser});
        // A value whose replays would cost more than the text allows is not
        // known, and does not match.
        value = expression[fire(&P::PopValue)] >> eps_p(boost::bind(&P::expressionValuesExact, parser));
        // AppendValue fires per element, before the closing brace is seen. {} matches as an empty
        // list.
        valueList = openBrace >> *(value[on(&P::AppendValue)] >> separator) >> closeBrace;
        // Takes exactly two values. A space alone does not divide them, because expression reads
        // 0x10 0x20 as two steps of one value; a comma, a semicolon or a line break is needed.
        addressRange = openBrace >> value[on(&P::SetRangeStart)] >> separator >> value[on(&P::SetRangeEnd)] >>
                       closeBrace;

        // Matches whatever the text is: a command that does not match just ends the repetition.
        // Whether a script is complete thus shows only in how far the parse got, not in whether it
        // matched.
        script = ws >>
                 *(newBufferCommand | fillBufferCommand | printTextCommand | printBufferCommand | printCrcCommand |
                   printHashCommand | writeFileCommand | newCrcCommand | newHashCommand | callAppCommand |
                   calculateCommand) >>
                 eps_p;

        // Begin sits on the keyword because it creates the object that the following actions fill.
        // End sits on the whole group, so its positions cover the command from keyword to options.
        newBufferCommand = (str_p("NEW_BUFFER")[on(&P::CmdNewBuffer_Begin)] >> ws >>
                            name[on(&P::SetName_NewBuffer)] >> newBufferSource >>
                            newBufferOptions)[on(&P::CmdNewBuffer_End)] >>
                           ws;
        // The longer keyword of a pair must come first. With FROM_FILE ahead, FROM_FILE_BINARY
        // a.bin would be read as the file _BINARY; FROM_BUFFERS and FROM_BUFFER are in the same
        // position.
        newBufferSource = ws >>
                          ((str_p("FROM_FILE_BINARY") >> ws >> text[on(&P::SetRawFileAsSource)]) |
                           (str_p("FROM_FILE") >> ws >> text[on(&P::SetFileAsSource)]) | str_p("EMPTY") |
                           (str_p("FROM_VALUES") >> ws >> valueList[on(&P::SetHexList)]) |
                           (str_p("FROM_BUFFERS") >> ws >> openBrace >>
                            *(name[on(&P::AddBufferAsSource)] >> separator) >> closeBrace) |
                           (str_p("FROM_BUFFER") >> ws >> name[on(&P::AddBufferAsSource)])) >>
                          ws;
        // Options may come in any order, repeatedly or not at all. An unknown one does not make
        // the command fail: the command ends before it and the script stops there.
        newBufferOptions = *(startAddressOption | newByteOrderOption | newAreasOption | bufferRangeOption);
        startAddressOption = startAddressSetting[on(&P::SetStartAddress)] >> ws;
        startAddressSetting = str_p("-changeStartAddressTo") >> assign >> value;
        newByteOrderOption = str_p("-setByteOrder") >> assign >>
                             (str_p("LittleEndian")[on(&P::SetByteOrder_LittleEndian_NewBuffer)] |
                              str_p("BigEndian")[on(&P::SetByteOrder_BigEndian_NewBuffer)]) >>
                             ws;
        // The area action fires after both values and the closing brace of its range, so it finds
        // the pair complete. The list has braces of its own around those of the ranges: {{0x0,
        // 0x10}, {0x20, 0x10}}.
        newAreasOption = str_p("-useAreas") >> assign >> openBrace >>
                         *(addressRange[on(&P::AddArea_NewBuffer)] >> separator) >> closeBrace >> ws;
        // One range, without the outer braces that -useAreas needs.
        bufferRangeOption = str_p("-useBufferRange") >> assign >> addressRange[on(&P::SetBufferRange)] >> ws;

        fillBufferCommand = (str_p("FILL_BUFFER")[on(&P::CmdFillBuffer_Begin)] >> ws >>
                             name[on(&P::SetName_FillBuffer)] >> fillSource >>
                             fillBufferOptions)[on(&P::CmdFillBuffer_End)] >>
                            ws;
        // For WITH_STRING the action sits inside the quotes, so they never reach it. At least one
        // character is required: an empty pair of quotes does not match.
        fillSource = ws >>
                     ((str_p("WITH_FILLER") >> ws >> valueList[on(&P::SetFillPattern)]) |
                      (str_p("WITH_CRC") >> ws >> name[on(&P::SetFillCrc)]) |
                      (str_p("WITH_HASH") >> ws >> name[on(&P::SetFillHash)]) |
                      (str_p("WITH_VALUES") >> ws >> valueList[on(&P::SetFillValues)]) |
                      (str_p("WITH_STRING") >> ws >> quote >> (+(anychar_p - quote))[on(&P::SetFillString)] >>
                       quote)) >>
                     ws;
        fillBufferOptions = *(fillByteOrderOption | fillAreasOption);
        fillByteOrderOption = str_p("-setByteOrder") >> assign >>
                              (str_p("LittleEndian")[on(&P::SetByteOrder_LittleEndian_FillBuffer)] |
                               str_p("BigEndian")[on(&P::SetByteOrder_BigEndian_FillBuffer)]) >>
                              ws;
        fillAreasOption = str_p("-useAreas") >> assign >> openBrace >>
                          *(addressRange[on(&P::AddArea_FillBuffer)] >> separator) >> closeBrace >> ws;

        printTextCommand = (str_p("PRINT_TEXT")[on(&P::CmdPrintText_Begin)] >> ws >> text[on(&P::SetTokenText)] >>
                            ws >> printTextOptions)[on(&P::CmdPrintText_End)] >>
                           ws;
        printTextOptions = ws >>
                           *(str_p("-resolveSymbolsAsHexValue") >> assign >> ws >> openBrace >>
                             *(name[on(&P::AddResolveSymbolName_PrintText)] >> separator) >> closeBrace) >>
                           ws;
        printBufferCommand = (str_p("PRINT_BUFFER")[on(&P::CmdPrintBuffer_Begin)] >> ws >>
                              name[on(&P::SetName_PrintBuffer)] >> ws >>
                              printBufferOptions)[on(&P::CmdPrintBuffer_End)] >>
                             ws;
        printBufferOptions = ws >>
                             *(str_p("-useAreas") >> assign >> openBrace >>
                               *(addressRange[on(&P::AddArea_PrintBuffer)] >> separator) >> closeBrace >> ws) >>
                             ws;
        printCrcCommand = (str_p("PRINT_CRC")[on(&P::CmdPrintCrc_Begin)] >> ws >> name[on(&P::SetName_PrintCrc)] >>
                           ws)[on(&P::CmdPrintCrc_End)] >>
                          ws;
        printHashCommand = (str_p("PRINT_HASH")[on(&P::CmdPrintHash_Begin)] >> ws >>
                            name[on(&P::SetName_PrintHash)] >> ws)[on(&P::CmdPrintHash_End)] >>
                           ws;

        writeFileCommand = (str_p("WRITE_FILE")[on(&P::CmdWriteFile_Begin)] >> ws >> text[on(&P::SetFileName)] >>
                            writeFileBuffers >> writeFileOptions)[on(&P::CmdWriteFile_End)] >>
                           ws;
        // WITH_BUFFERS is required, but its list may be empty.
        writeFileBuffers = ws >> str_p("WITH_BUFFERS") >> ws >> openBrace >>
                           *(name[on(&P::AddBufferToExportList)] >> separator) >> closeBrace >> ws;
        writeFileOptions = *(formatOption | executionAddressOption);
        // Each form with a value stands before its bare keyword, which would otherwise match first
        // and leave the _32 of MotorolaS_32 unread. The action gets only the characters of the
        // value there and the keyword itself in the bare form, and tells the two apart by that.
        formatOption =
            str_p("-setFormat") >> assign >>
            (str_p("RawBinary")[on(&P::SetExportFormatOptionRawBinary)] |
             (str_p("IntelHexExtended_") >> value[on(&P::SetExportFormatOptionIntelHexExtended)]) |
             str_p("IntelHexExtended")[on(&P::SetExportFormatOptionIntelHexExtended)] |
             (str_p("IntelHexSegment_") >> value[on(&P::SetExportFormatOptionIntelHexSegment)]) |
             str_p("IntelHexSegment")[on(&P::SetExportFormatOptionIntelHexSegment)] |
             (str_p("EmbeddedC_Assembler_") >> value[on(&P::SetExportFormatOptionEmbeddedC_Assembler)]) |
             str_p("EmbeddedC_Assembler")[on(&P::SetExportFormatOptionEmbeddedC_Assembler)] |
             (str_p("MotorolaS_") >> value[on(&P::SetExportFormatOptionMotorolaS)]) |
             str_p("MotorolaS")[on(&P::SetExportFormatOptionMotorolaS)]) >>
            ws;
        executionAddressOption =
            ((str_p("-setExecutionAddress") >> assign >>
              ((ch_p('.') | eps_p) >> name)[on(&P::SetExecutionStartAddress_Name)]) |
             value[on(&P::SetExecutionStartAddress_Value)]) >>
            ws;

        newCrcCommand = (str_p("NEW_CRC")[on(&P::CmdNewCrc_Begin)] >> ws >> name[on(&P::SetCrcName)] >> crcSource >>
                         newCrcOptions)[on(&P::CmdNewCrc_End)] >>
                        ws;
        // FROM_BUFFERS comes first for the same reason as in newBufferSource.
        crcSource = ws >>
                    ((str_p("FROM_BUFFERS") >> ws >> openBrace >> *(name[on(&P::AddFromBuffer_NewCrc)] >> separator) >>
                      closeBrace) |
                     (str_p("FROM_BUFFER") >> ws >> name[on(&P::AddFromBuffer_NewCrc)])) >>
                    ws;
        newCrcOptions = *(crcAreasOption | crcTypeOption);
        crcAreasOption = str_p("-useAreas") >> assign >> openBrace >>
                         *(addressRange[on(&P::AddArea_NewCrc)] >> separator) >> closeBrace >> ws;
        {
            using namespace WrapperLib;
            // A kind can be chosen in a script only if it is listed here. A keyword that begins
            // with the whole of another one has to stand before it, or the shorter would match and
            // leave the rest unread.
            crcTypeOption = str_p("-setType") >> assign >>
                            (crcKeyword(Crc8_Standard) | crcKeyword(Crc8_OnesComplement) |
                             crcKeyword(Crc8_TwosComplement) | crcKeyword(Crc8_Eeprom) | crcKeyword(Crc16_Standard) |
                             crcKeyword(Crc16_OnesComplement_BE) | crcKeyword(Crc16_TwosComplement_BE) |
                             crcKeyword(Crc16_Legacy_Rok317_Pym3) | crcKeyword(Crc16_Ccitt) |
                             crcKeyword(Crc16_ibm_sdlc) | crcKeyword(Crc32_Standard) | crcKeyword(Crc32_Tolm) |
                             crcKeyword(Crc32_Ethernet_Mpeg2) | crcKeyword(Crc32_Vector_AUTOSAR) |
                             crcKeyword(Crc32_ZEB_AUTOSAR_P4) | crcKeyword(InterpretAsLittleEndian) |
                             crcKeyword(InterpretAsBigEndian)) >>
                            ws;
        }

        newHashCommand = (str_p("NEW_HASH")[on(&P::CmdNewHash_Begin)] >> ws >> name[on(&P::SetHashName)] >>
                          hashSource >> newHashOptions)[on(&P::CmdNewHash_End)] >>
                         ws;
        hashSource = ws >>
                     ((str_p("FROM_BUFFERS") >> ws >> openBrace >>
                       *(name[on(&P::AddFromBuffer_NewHash)] >> separator) >> closeBrace) |
                      (str_p("FROM_BUFFER") >> ws >> name[on(&P::AddFromBuffer_NewHash)])) >>
                     ws;
        newHashOptions = *(hashAreasOption | hashTypeOption);
        hashAreasOption = str_p("-useAreas") >> assign >> openBrace >>
                          *(addressRange[on(&P::AddArea_NewHash)] >> separator) >> closeBrace >> ws;
        {
            using namespace WrapperLib;
            // The ordering rule of crcTypeOption holds here too. A keyword that is not listed
            // makes the option fail, so the script stops at its -setType.
            hashTypeOption = str_p("-setType") >> assign >>
                             (hashKeyword(Hash_Md2) | hashKeyword(Hash_Md4) | hashKeyword(Hash_Md5) |
                              hashKeyword(Hash_Md6) | hashKeyword(Hash_Gost_256) | hashKeyword(Hash_Ripemd_128) |
                              hashKeyword(Hash_Ripemd_160) | hashKeyword(Hash_Ripemd_256) |
                              hashKeyword(Hash_Ripemd_320) | hashKeyword(Hash_Sha1) | hashKeyword(Hash_Sha2_224) |
                              hashKeyword(Hash_Sha2_256) | hashKeyword(Hash_Sha2_384) | hashKeyword(Hash_Sha2_512) |
                              hashKeyword(Hash_Sha3_224) | hashKeyword(Hash_Sha3_256) | hashKeyword(Hash_Sha3_384) |
                              hashKeyword(Hash_Sha3_512) | hashKeyword(Hash_Shake)) >>
                             ws;
        }

        callAppCommand = (str_p("CALL_APP")[on(&P::CmdCallApp_Begin)] >> ws >> text[on(&P::SetAppLocation)] >>
                          callAppArguments >> callAppOptions)[on(&P::CmdCallApp_End)] >>
                         ws;
        // Required for each call; WITH_ARGUMENTS {} passes an empty argument text.
        callAppArguments = ws >> str_p("WITH_ARGUMENTS") >> ws >> text[on(&P::SetArguments)] >> ws;
        callAppOptions = ws >>
                         *(str_p("-resolveSymbolsAsHexValue") >> assign >> ws >> openBrace >>
                           *(name[on(&P::AddResolveSymbolName_CallApp)] >> separator) >> closeBrace) >>
                         ws;

        // CALCULATE builds nothing; in a script it swallows text up to its
        // first '[' and, after the values, up to the next ']'.
        calculateCommand = str_p("CALCULATE") >> *(anychar_p - ch_p('[')) >> ws >> ch_p('[') >> ws >>
                           *value[on(&P::AppendValue)] >> ws >> ch_p(']') >> ws >> *(anychar_p - ch_p(']'));
    }

    const Rule& start() const { return script; }
};

}  // namespace Parser
