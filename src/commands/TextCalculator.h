#pragma once

#include <string>

namespace Parser {
namespace WrapperLib {

// What PRINT_TEXT needs of the script language: its text with the bracketed
// expression replaced by the value in hexadecimal. The expressions are the
// script grammar's, so the script layer supplies the calculator when it
// builds the command.
class TextCalculator {
public:
    virtual ~TextCalculator() = default;
    virtual std::string calculate(const std::string& text) = 0;
};

}  // namespace WrapperLib
}  // namespace Parser
