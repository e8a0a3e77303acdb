NEW_BUFFER digits FROM_VALUES {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39}
NEW_CRC check FROM_BUFFER digits -setType = Crc32_Vector_AUTOSAR
NEW_BUFFER little EMPTY -useBufferRange = {0x100, 6}
FILL_BUFFER little WITH_CRC check
PRINT_BUFFER little
NEW_BUFFER big EMPTY -useBufferRange = {0x100, 6} -setByteOrder = BigEndian
FILL_BUFFER big WITH_CRC check -useAreas = {{0x100, 6}}
PRINT_BUFFER big
FILL_BUFFER big WITH_CRC check -setByteOrder = LittleEndian -useAreas = {{0x104, 2}, {0x105, 2}}
PRINT_BUFFER big
PRINT_CRC check
NEW_BUFFER abc FROM_VALUES {0x61, 0x62, 0x63}
NEW_HASH md5 FROM_BUFFER abc -setType = Hash_Md5
NEW_BUFFER d EMPTY -useBufferRange = {0, 0x12}
FILL_BUFFER d WITH_HASH md5 -useAreas = {{1, 0x11}}
PRINT_BUFFER d
FILL_BUFFER d WITH_HASH nohash
FILL_BUFFER nobuffer WITH_CRC nocrc
FILL_BUFFER d WITH_CRC nocrc
