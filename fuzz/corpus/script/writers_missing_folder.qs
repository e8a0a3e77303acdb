
NEW_BUFFER a FROM_VALUES {1, 2, 3}
WRITE_FILE out.hex WITH_BUFFERS {a}
WRITE_FILE {out.s19} WITH_BUFFERS {a} -setFormat = MotorolaS_32
WRITE_FILE written.bin WITH_BUFFERS {a} -setFormat = RawBinary
