

NEW_BUFFER low FROM_VALUES {1, 2, 3, 4, 5, 6, 7, 8}
NEW_BUFFER high FROM_VALUES {0x10, 0x20, 0x30, 0x40, 0x50, 0x60} -changeStartAddressTo = 4
NEW_CRC order FROM_BUFFERS {low high} -useAreas = {{4, 2}, {6, 2}} -setType = InterpretAsLittleEndian
NEW_CRC reversed FROM_BUFFERS {high; low} -useAreas = {{4, 2}} -setType = InterpretAsLittleEndian

NEW_CRC partly FROM_BUFFER low -useAreas = {{6, 3}, {0, 1}, {0xFFFFFFFF, 2}} -setType = InterpretAsBigEndian
NEW_CRC outside FROM_BUFFER low -useAreas = {{6, 3}} -setType = Crc32_Ethernet_Mpeg2
NEW_CRC outsideIso FROM_BUFFER low -useAreas = {{6, 3}} -setType = Crc32_Vector_AUTOSAR

NEW_CRC twice FROM_BUFFERS {low, low} -setType = Crc16_Standard
NEW_CRC nothing FROM_BUFFERS {} -setType = Crc16_Ccitt

NEW_CRC oddOnes FROM_BUFFER low -useAreas = {{0, 7}} -setType = Crc16_OnesComplement_BE
NEW_CRC oddTwos FROM_BUFFER low -useAreas = {{0, 7}} -setType = Crc16_TwosComplement_BE
NEW_CRC evenOnes FROM_BUFFER low -setType = Crc16_OnesComplement_BE

NEW_CRC missing FROM_BUFFERS {low, nowhere} -setType = Crc8_Standard
PRINT_CRC missing

NEW_CRC order FROM_BUFFER high -setType = Crc8_Standard
PRINT_CRC order
PRINT_CRC reversed
PRINT_CRC partly
PRINT_CRC outside
PRINT_CRC outsideIso
PRINT_CRC twice
PRINT_CRC nothing
PRINT_CRC oddOnes
PRINT_CRC oddTwos
PRINT_CRC evenOnes
