#pragma once

#include <exception>

namespace Io {

// Base of the file layer's exceptions. It carries no text of its own; a read,
// write or close failure after a successful open is thrown as this type.
struct exception : public std::exception {
    ~exception() override = default;
};

// A file that cannot be opened (missing, a directory, no permission).
struct bad_open : public exception {
    ~bad_open() override = default;
    const char* what() const noexcept override { return "Could not open file"; }
};

}  // namespace Io
