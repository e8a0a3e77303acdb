#pragma once

namespace Parser {
class VariableStore;

namespace WrapperLib {

enum CommandKind : int {
    NewBuffer = 0,
    FillBuffer = 1,
    PrintBuffer = 2,
    NewCrc = 3,
    PrintCrc = 4,
    NewHash = 5,
    PrintHash = 6,
    WriteFile = 7,
    PrintText = 8,
    CallApp = 9
};

// One script command. The parser's actions fill a command while its options
// are parsed; the runner executes it once the whole script has parsed.
class CmdApi {
public:
    virtual ~CmdApi() = default;
    virtual bool execute(Parser::VariableStore& store) = 0;
    virtual int getCommandKind() = 0;
    virtual void setShowMessages(bool flag) = 0;
};

}  // namespace WrapperLib
}  // namespace Parser
