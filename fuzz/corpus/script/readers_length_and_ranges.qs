

NEW_BUFFER wide FROM_FILE wide.hex
NEW_BUFFER wideFromAreas FROM_FILE wide.hex -useAreas = {{0, 0x8000000}, {0x8000000, 0x8000000}}
NEW_BUFFER low FROM_FILE wide.hex -useBufferRange = {0, 4}
NEW_BUFFER high FROM_FILE wide.hex -useBufferRange = {0x0FFFFFFE, 4}
NEW_BUFFER both FROM_FILE wide.hex -useBufferRange = {0x0FFFFFFE, 4} -useAreas = {{0, 0xFFFFFFF0}}
PRINT_BUFFER low
PRINT_BUFFER high
PRINT_BUFFER both
PRINT_BUFFER wide
