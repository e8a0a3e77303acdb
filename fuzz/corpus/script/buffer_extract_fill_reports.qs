NEW_BUFFER b FROM_VALUES {1, 2, 3, 4} -changeStartAddressTo = 0x100
PRINT_BUFFER b -useAreas = {{0x111, 1}, {0x102, 9}, {0x104, 0}, {0x101, 2}}
FILL_BUFFER b WITH_STRING "ABC" -useAreas = {{0xFF, 1}, {0x102, 1}, {0x100, 1}}
FILL_BUFFER b WITH_VALUES {} -useAreas = {{0x100, 1}}
PRINT_BUFFER b
