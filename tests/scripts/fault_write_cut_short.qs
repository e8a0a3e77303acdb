// A write cut short by the file size limit (fault_write_cut_short.limits;
// the case runner ignores SIGXFSZ, so write() fails with EFBIG): every format
// reports it instead of claiming the file. An empty file fits all the same.
NEW_BUFFER b EMPTY -useBufferRange = {0, 0x10000}
FILL_BUFFER b WITH_FILLER {0x5A}
WRITE_FILE {cut.bin} WITH_BUFFERS {b} -setFormat = RawBinary
WRITE_FILE {cut.hex} WITH_BUFFERS {b}
WRITE_FILE {cut.s19} WITH_BUFFERS {b} -setFormat = MotorolaS_32
WRITE_FILE {cut.c} WITH_BUFFERS {b} -setFormat = EmbeddedC_Assembler
WRITE_FILE {empty.bin} WITH_BUFFERS {} -setFormat = RawBinary
PRINT_TEXT {done}
