
NEW_BUFFER abc FROM_VALUES {0x61, 0x62, 0x63}
NEW_HASH md5 FROM_BUFFER abc -setType = Hash_Md5
NEW_HASH empty FROM_BUFFER abc
NEW_BUFFER target EMPTY -useBufferRange = {0x10, 20}
FILL_BUFFER target WITH_FILLER {0xEE}

FILL_BUFFER target WITH_HASH md5 -useAreas = {{0x10, 4}, {0x14, 16}} -setByteOrder = LittleEndian
PRINT_BUFFER target

FILL_BUFFER target WITH_HASH empty
PRINT_BUFFER target -useAreas = {{0x10, 2}}
PRINT_TEXT {md5(abc) = md5, empty = [empty]} -resolveSymbolsAsHexValue = {md5, empty}

NEW_CRC md5 FROM_BUFFER abc -setType = Crc32_Standard
PRINT_TEXT {md5} -resolveSymbolsAsHexValue = {md5}
PRINT_HASH md5
