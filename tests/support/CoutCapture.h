#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace QuarnelTest {

// Captures std::cout by swapping its buffer, and checks on the way out that
// the code under test left the stream's formatting exactly as it found it.
class CoutCapture {
public:
    CoutCapture() : saved(std::cout.rdbuf(captured.rdbuf())), flags(std::cout.flags()),
                    fill(std::cout.fill()), width(std::cout.width()), precision(std::cout.precision()) {}
    ~CoutCapture() { std::cout.rdbuf(saved); }
    std::string text()
    {
        EXPECT_EQ(std::cout.flags(), flags) << "std::cout flags changed";
        EXPECT_EQ(std::cout.fill(), fill);
        EXPECT_EQ(std::cout.width(), width);
        EXPECT_EQ(std::cout.precision(), precision);
        return captured.str();
    }

private:
    std::ostringstream captured;
    std::streambuf* saved;
    std::ios::fmtflags flags;
    char fill;
    std::streamsize width;
    std::streamsize precision;
};

}  // namespace QuarnelTest
