// A detected file spanning 0x10000000 addresses is refused unless a fixed
// range (of at most 0xFFFFFFF addresses) is given.
NEW_BUFFER wide FROM_FILE data/readers/wide.hex
NEW_BUFFER wideFromAreas FROM_FILE data/readers/wide.hex -useAreas = {{0, 0x8000000}, {0x8000000, 0x8000000}}
NEW_BUFFER low FROM_FILE data/readers/wide.hex -useBufferRange = {0, 4}
NEW_BUFFER high FROM_FILE data/readers/wide.hex -useBufferRange = {0x0FFFFFFE, 4}
NEW_BUFFER both FROM_FILE data/readers/wide.hex -useBufferRange = {0x0FFFFFFE, 4} -useAreas = {{0, 0xFFFFFFF0}}
PRINT_BUFFER low
PRINT_BUFFER high
PRINT_BUFFER both
PRINT_BUFFER wide
