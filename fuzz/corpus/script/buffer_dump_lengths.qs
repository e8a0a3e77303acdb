NEW_BUFFER zero EMPTY
PRINT_BUFFER zero
NEW_BUFFER thirteen FROM_VALUES {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13} -changeStartAddressTo = 0x8000
PRINT_BUFFER thirteen
NEW_BUFFER fourteen FROM_VALUES {
  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0x10E
} -setByteOrder = BigEndian -changeStartAddressTo = 0x8000
PRINT_BUFFER fourteen
PRINT_BUFFER fourteen -useAreas = {{0x8000, 0}, {0x800D, 1}}
PRINT_BUFFER nothing
