#pragma once

#include <string>

#include "commands/CmdApi.h"
#include "script/VariableStore.h"
#include "support/CoutCapture.h"

namespace QuarnelTest {

// What one execute of a command returned and printed.
struct Outcome {
    bool success;
    std::string output;
};

// Hands the command its message flag, as the runner does, and executes it
// against the store with standard output captured.
inline Outcome runCommand(Parser::WrapperLib::CmdApi& command, Parser::VariableStore& store,
                          bool showMessages = true)
{
    command.setShowMessages(showMessages);
    CoutCapture capture;
    const bool success = command.execute(store);
    return {success, capture.text()};
}

}  // namespace QuarnelTest
