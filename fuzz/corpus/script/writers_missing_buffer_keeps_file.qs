

NEW_BUFFER a FROM_VALUES {1, 2, 3}
WRITE_FILE kept.hex WITH_BUFFERS {a, missing}
WRITE_FILE kept.bin WITH_BUFFERS {missing a} -setFormat = RawBinary
WRITE_FILE never.s19 WITH_BUFFERS {a missing} -setFormat = MotorolaS
