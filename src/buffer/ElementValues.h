#pragma once

#include <cstddef>
#include <cstdint>

#include "buffer/DataElement.h"

namespace Buffer {

// The value of each of `count` elements, as every consumer sees it: the
// data of a valid element, the filler of any other. Checksums, digests and
// the writers take whole images through here.
void copyElementValues(std::uint8_t* out, const DataElement* elements, std::size_t count);

// Lays a pattern element over a target: a valid pattern element gives its
// data and makes the target valid, an invalid one gives only its filler;
// what the pattern does not give stays.
inline void overlayElement(DataElement& target, const DataElement& pattern)
{
    if (pattern.valid) {
        target.data = pattern.data;
        target.valid = 1;
    } else {
        target.filler = pattern.filler;
    }
}

// The same for `count` elements one after the other.
void overlayElements(DataElement* targets, const DataElement* pattern, std::size_t count);

}  // namespace Buffer
