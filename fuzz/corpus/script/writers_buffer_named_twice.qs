
NEW_BUFFER a FROM_VALUES {1, 2, 3} -changeStartAddressTo = 0x100
NEW_BUFFER b FROM_VALUES {4}
WRITE_FILE twice.bin WITH_BUFFERS {a b a} -setFormat = RawBinary
WRITE_FILE twice.s19 WITH_BUFFERS {a, a} -setFormat = MotorolaS_21
