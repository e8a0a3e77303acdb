

NEW_BUFFER hex FROM_FILE image.hex
NEW_BUFFER srec FROM_FILE image.s28
WRITE_FILE hex.bin WITH_BUFFERS {hex} -setFormat = RawBinary
WRITE_FILE srec.bin WITH_BUFFERS {srec} -setFormat = RawBinary
