

NEW_BUFFER raw FROM_FILE_BINARY sample.bin
NEW_BUFFER hex FROM_FILE image.hex
NEW_CRC iso FROM_BUFFER raw -setType = Crc32_Vector_AUTOSAR
NEW_CRC autosar FROM_BUFFER hex -setType = Crc32_ZEB_AUTOSAR_P4
NEW_CRC mpeg2 FROM_BUFFER hex -setType = Crc32_Ethernet_Mpeg2
NEW_CRC tolm FROM_BUFFER raw
NEW_CRC sdlc FROM_BUFFER hex -useAreas = {{0x8010, 0x100}} -setType = Crc16_ibm_sdlc
NEW_CRC modbus FROM_BUFFER raw -useAreas = {{0x10, 0x100}} -setType = Crc16_Legacy_Rok317_Pym3
NEW_CRC ccitt FROM_BUFFERS {raw hex} -setType = Crc16_Ccitt
NEW_CRC eeprom FROM_BUFFER raw -setType = Crc8_Eeprom
NEW_BUFFER out EMPTY -useBufferRange = {0, 23}
FILL_BUFFER out WITH_CRC iso -setByteOrder = BigEndian -useAreas = {{0, 4}}
FILL_BUFFER out WITH_CRC autosar -setByteOrder = BigEndian -useAreas = {{4, 4}}
FILL_BUFFER out WITH_CRC mpeg2 -setByteOrder = BigEndian -useAreas = {{8, 4}}
FILL_BUFFER out WITH_CRC tolm -setByteOrder = BigEndian -useAreas = {{12, 4}}
FILL_BUFFER out WITH_CRC sdlc -setByteOrder = BigEndian -useAreas = {{16, 2}}
FILL_BUFFER out WITH_CRC modbus -setByteOrder = BigEndian -useAreas = {{18, 2}}
FILL_BUFFER out WITH_CRC ccitt -setByteOrder = BigEndian -useAreas = {{20, 2}}
FILL_BUFFER out WITH_CRC eeprom -setByteOrder = BigEndian -useAreas = {{22, 1}}
WRITE_FILE out.bin WITH_BUFFERS {out} -setFormat = RawBinary
