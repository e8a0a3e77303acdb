
WRITE_FILE empty.hex WITH_BUFFERS {}
WRITE_FILE empty.s19 WITH_BUFFERS {} -setFormat = MotorolaS_32
WRITE_FILE empty.bin WITH_BUFFERS {} -setFormat = RawBinary
WRITE_FILE empty.c WITH_BUFFERS {} -setFormat = EmbeddedC_Assembler
