// A text with bracketed expressions, as PRINT_TEXT hands it to calculate.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "AllocationLimit.h"
#include "script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QuarnelFuzz::AllocationLimit limit(std::size_t(64) << 20);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Parser::ScriptParser parser;
    (void)parser.calculate(text);
    return 0;
}
