// A file in a folder that does not exist cannot be written; the run goes on.
NEW_BUFFER a FROM_VALUES {1, 2, 3}
WRITE_FILE no/such/folder/out.hex WITH_BUFFERS {a}
WRITE_FILE {no/such/folder/out.s19} WITH_BUFFERS {a} -setFormat = MotorolaS_32
WRITE_FILE written.bin WITH_BUFFERS {a} -setFormat = RawBinary
