/*
 * Flushes standard output before testing it, since buffered text fails only when written.
 */
#include "app/ConsoleOutput.h"

#include <iostream>

namespace App {

int exitCodeAfterOutput(int exitCode)
{
    std::cout.flush();
    if (std::cout) return exitCode;
    std::cerr << "Error: Standard output could not be written !\n" << std::flush;
    return -2;
}

}  // namespace App
