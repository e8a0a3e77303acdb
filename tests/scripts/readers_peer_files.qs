// Files of objcopy and srec_cat read back and written raw: the check
// compares each with the image the peers read from it.
NEW_BUFFER srec FROM_FILE prog.s19
NEW_BUFFER hex FROM_FILE prog.hex
NEW_BUFFER emptyHeader FROM_FILE empty-header.s28
NEW_BUFFER counted FROM_FILE counted.s28
NEW_BUFFER blankLine FROM_FILE blank-line.hex
WRITE_FILE srec.bin WITH_BUFFERS {srec} -setFormat = RawBinary
WRITE_FILE hex.bin WITH_BUFFERS {hex} -setFormat = RawBinary
WRITE_FILE empty-header.bin WITH_BUFFERS {emptyHeader} -setFormat = RawBinary
WRITE_FILE counted.bin WITH_BUFFERS {counted} -setFormat = RawBinary
WRITE_FILE blank-line.bin WITH_BUFFERS {blankLine} -setFormat = RawBinary
