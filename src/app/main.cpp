#include <exception>
#include <iostream>

#include "app/Banner.h"
#include "app/CommandLine.h"
#include "app/ConsoleOutput.h"
#include "script/ScriptParser.h"

int main(int argc, char** argv)
{
    // An empty argument vector is possible on Linux: then there is no banner.
    App::printVersionBanner(argc > 0 ? argv[0] : nullptr);
    std::cout << std::endl;

    if (argc < 2) {
        App::printUsage();
        return App::exitCodeAfterOutput(-1);
    }

    try {
        const App::CommandLine commandLine = App::readCommandLine(argc, argv);
        Parser::ScriptParser parser(commandLine.scriptFile, commandLine.variables);
        return App::exitCodeAfterOutput(parser.runScript() ? 0 : -2);
    } catch (const std::exception& error) {
        // Last resort: the runner reports command failures itself.
        std::cout << "Error: " << error.what() << std::endl;
        return App::exitCodeAfterOutput(-2);
    }
}
