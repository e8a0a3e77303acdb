// Division in every place a value is calculated.
SUBSTITUTE HALF WITH 0x100 / 2
NEW_BUFFER b EMPTY -useBufferRange = {HALF / 4, 0x40 / 2 / 2}
FILL_BUFFER b WITH_VALUES {0x10 / 3, 7 / 0, (0x30 / (1 + 2))} -useAreas = {{HALF / 4, 3}}
PRINT_BUFFER b // the three values
PRINT_TEXT {quarter [HALF / 2]}
PRINT_TEXT {a path a/b/c.hex and a ratio 3/4}
