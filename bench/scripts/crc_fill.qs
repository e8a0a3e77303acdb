// Read an Intel HEX image into a larger range of 0xFF, put the CRC-32 of
// everything before the last four bytes into those bytes, write Intel HEX.
NEW_BUFFER image FROM_FILE {@IN@} -useBufferRange = {0, @RANGE@}
FILL_BUFFER image WITH_FILLER {0xFF}
NEW_CRC crc FROM_BUFFER image -useAreas = {{0, @RANGE@ - 4}} -setType = Crc32_Vector_AUTOSAR
FILL_BUFFER image WITH_CRC crc -setByteOrder = LittleEndian -useAreas = {{@RANGE@ - 4, 4}}
WRITE_FILE {@OUT@} WITH_BUFFERS {image} -setFormat = IntelHexExtended
