


NEW_BUFFER digits FROM_VALUES {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39}
NEW_CRC iso FROM_BUFFER digits -setType = Crc32_Vector_AUTOSAR
NEW_CRC ccitt FROM_BUFFER digits -setType = Crc16_Ccitt
NEW_BUFFER plain EMPTY -useBufferRange = {0x100, 4}
FILL_BUFFER plain WITH_CRC iso
PRINT_BUFFER plain
NEW_BUFFER big EMPTY -useBufferRange = {0x100, 4} -setByteOrder = BigEndian
FILL_BUFFER big WITH_CRC iso
PRINT_BUFFER big

FILL_BUFFER big WITH_CRC iso -setByteOrder = LittleEndian
PRINT_BUFFER big
FILL_BUFFER plain WITH_CRC iso -setByteOrder = BigEndian
PRINT_BUFFER plain

NEW_BUFFER image EMPTY -useBufferRange = {0, 0x10}
FILL_BUFFER image WITH_CRC ccitt -setByteOrder = BigEndian -useAreas = {{0, 5}, {0x0E, 4}, {8, 3}}
PRINT_BUFFER image

PRINT_CRC iso
FILL_BUFFER image WITH_CRC unknown
