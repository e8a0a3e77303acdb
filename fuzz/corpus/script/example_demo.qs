// A small tour of CmdQuarnel: build an image, fill it, checksum it,
// write it in two formats and print what was done.
SUBSTITUTE IMAGE_START WITH 0x8000

// 64 bytes at IMAGE_START, all background 0xFF, with a header of values.
NEW_BUFFER image EMPTY -useBufferRange = {IMAGE_START, 0x40}
FILL_BUFFER image WITH_FILLER {0xFF}
FILL_BUFFER image WITH_VALUES {0xDE, 0xAD, 0xBE, 0xEF} -useAreas = {{IMAGE_START, 4}}
FILL_BUFFER image WITH_STRING "CmdQuarnel demo" -useAreas = {{IMAGE_START + 4, 15}}

// A CRC-32 over all but the last four bytes, stored big-endian at the end.
NEW_CRC crc FROM_BUFFER image -useAreas = {{IMAGE_START, 0x3C}} -setType = Crc32_Vector_AUTOSAR
FILL_BUFFER image WITH_CRC crc -setByteOrder = BigEndian -useAreas = {{IMAGE_START + 0x3C, 4}}
PRINT_CRC crc

NEW_HASH digest FROM_BUFFER image -setType = Hash_Sha2_256
PRINT_HASH digest

PRINT_BUFFER image
WRITE_FILE {demo.hex} WITH_BUFFERS {image} -setFormat = IntelHexExtended_32
WRITE_FILE {demo.s19} WITH_BUFFERS {image} -setFormat = MotorolaS_32
// One bracketed expression a text is calculated.
PRINT_TEXT {Image ends before [IMAGE_START + 0x40], CRC crc} -resolveSymbolsAsHexValue = {crc}
