/*
 * Names the byte orders that a buffer stores as plain integers.
 */
#pragma once

namespace Buffer {

enum ByteOrder : unsigned int {
    Unspecified = 0,
    LittleEndian = 1,
    BigEndian = 2
};

}  // namespace Buffer
