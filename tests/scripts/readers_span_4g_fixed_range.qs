// An S-record file with code at 0 and a reset vector at 0xFFFFFFFC spans
// 2^32 addresses: the reader clamps its length and says so, yet a fixed
// range or an area over the vector gets all four bytes, as from the same
// image in Intel HEX.
NEW_BUFFER vector FROM_FILE data/readers/span4g.s37 -useBufferRange = {0xFFFFFFFC, 4}
NEW_BUFFER vectorArea FROM_FILE data/readers/span4g.s37 -useAreas = {{0xFFFFFFFC, 4}}
NEW_BUFFER vectorHex FROM_FILE data/readers/span4g.hex -useBufferRange = {0xFFFFFFFC, 4}
NEW_BUFFER code FROM_FILE data/readers/span4g.s37 -useBufferRange = {0, 4}
PRINT_BUFFER vector
PRINT_BUFFER vectorArea
PRINT_BUFFER vectorHex
PRINT_BUFFER code
