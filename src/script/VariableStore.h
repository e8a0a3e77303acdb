#pragma once

#include <map>
#include <string>
#include <vector>

#include "buffer/MemoryBuffer.h"

namespace Parser {

// Everything a run names. Every insert keeps an existing entry: the first
// definition of a name wins in each of the four separate name spaces.
class VariableStore {
public:
    std::map<std::string, std::string> textVariables;
    std::map<std::string, std::vector<unsigned char>> crcVariables;
    std::map<std::string, std::vector<unsigned char>> hashVariables;
    std::map<std::string, Buffer::MemoryBuffer> bufferVariables;
};

}  // namespace Parser
