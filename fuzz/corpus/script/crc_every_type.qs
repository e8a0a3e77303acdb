

NEW_BUFFER digits FROM_VALUES {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39} -changeStartAddressTo = 0x1000
NEW_CRC t01 FROM_BUFFER digits -setType = Crc8_Standard
NEW_CRC t02 FROM_BUFFER digits -setType = Crc8_OnesComplement
NEW_CRC t03 FROM_BUFFER digits -setType = Crc8_TwosComplement
NEW_CRC t04 FROM_BUFFER digits -setType = Crc8_Eeprom
NEW_CRC t05 FROM_BUFFER digits -setType = Crc16_Standard
NEW_CRC t06 FROM_BUFFER digits -setType = Crc16_OnesComplement_BE
NEW_CRC t07 FROM_BUFFER digits -setType = Crc16_TwosComplement_BE
NEW_CRC t08 FROM_BUFFER digits -setType = Crc16_Legacy_Rok317_Pym3
NEW_CRC t09 FROM_BUFFER digits -setType = Crc16_Ccitt
NEW_CRC t10 FROM_BUFFER digits -setType = Crc32_Standard
NEW_CRC t11 FROM_BUFFER digits -setType = Crc32_Tolm
NEW_CRC t12 FROM_BUFFER digits -setType = Crc32_Vector_AUTOSAR
NEW_CRC t13 FROM_BUFFER digits -setType = Crc32_ZEB_AUTOSAR_P4
NEW_CRC t14 FROM_BUFFER digits -setType = Crc32_Ethernet_Mpeg2
NEW_CRC t15 FROM_BUFFER digits -setType = InterpretAsLittleEndian
NEW_CRC t16 FROM_BUFFER digits -setType = InterpretAsBigEndian
NEW_CRC t17 FROM_BUFFER digits -setType = Crc16_ibm_sdlc
NEW_CRC none FROM_BUFFER digits

NEW_CRC last FROM_BUFFER digits -setType = Crc8_Standard -useAreas = {{0x1000, 9}} -setType=Crc16_Ccitt
PRINT_CRC t01
PRINT_CRC t02
PRINT_CRC t03
PRINT_CRC t04
PRINT_CRC t05
PRINT_CRC t06
PRINT_CRC t07
PRINT_CRC t08
PRINT_CRC t09
PRINT_CRC t10
PRINT_CRC t11
PRINT_CRC t12
PRINT_CRC t13
PRINT_CRC t14
PRINT_CRC t15
PRINT_CRC t16
PRINT_CRC t17
PRINT_CRC none
PRINT_CRC last
