
NEW_BUFFER digits FROM_VALUES {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39}
NEW_CRC crc FROM_BUFFER digits -setType = Crc32_Vector_AUTOSAR
NEW_CRC c FROM_BUFFER digits -setType = Crc8_TwosComplement
NEW_CRC c2 FROM_BUFFER digits -setType = Crc16_Ccitt
PRINT_TEXT {Checksum: crc} -resolveSymbolsAsHexValue = {crc}
PRINT_TEXT {crc, crc and crc over [9] bytes} -resolveSymbolsAsHexValue = {crc}

PRINT_TEXT {c2  c} -resolveSymbolsAsHexValue = {c, c2}
PRINT_TEXT {c2  c} -resolveSymbolsAsHexValue = {c2, c}
PRINT_TEXT {missing: nocrc} -resolveSymbolsAsHexValue = {crc nocrc}
PRINT_TEXT {after the failure}
