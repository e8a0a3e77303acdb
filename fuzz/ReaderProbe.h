#pragma once

#include <cstddef>
#include <cstdint>

#include "io/import/QuarnelImportApi.h"

namespace QuarnelFuzz {

// Asks a reader everything NEW_BUFFER may ask it: the span, the areas, the
// whole image where the detecting path would allow it, windows around the
// data and at the top of the address space, and a fill of a small target.
// A window read must agree element for element with the whole image; a
// disagreement aborts, so the fuzzer keeps the input.
void probeReader(Io::Import::QuarnelImportApi& reader, const std::uint8_t* data, std::size_t size);

}  // namespace QuarnelFuzz
