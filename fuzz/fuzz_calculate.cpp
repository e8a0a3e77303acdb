// A text with bracketed expressions, as PRINT_TEXT hands it to calculate:
// by a parser made for it, and by the calculator that served the inputs
// before it, which must give the same.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "AllocationLimit.h"
#include "script/ScriptCalculator.h"
#include "script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QuarnelFuzz::AllocationLimit limit(std::size_t(64) << 20);
    static Parser::ScriptCalculator reused;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Parser::ScriptParser parser;
    const std::string fresh = parser.calculate(text);
    if (reused.calculate(text) != fresh) std::terminate();
    return 0;
}
