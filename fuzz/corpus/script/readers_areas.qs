

NEW_BUFFER b FROM_FILE small.hex -useAreas = {{0x104, 4}, {0xFC, 2}, {0x10E, 0}, {0x10C, 2}}
PRINT_BUFFER b
NEW_BUFFER moved FROM_FILE small.s19 -useAreas = {{0x108, 2}} -changeStartAddressTo = 0x10
PRINT_BUFFER moved
