// The interrupted writes are staged in the check; this run only shows that a
// write which is not interrupted replaces the file whole.
NEW_BUFFER b FROM_VALUES {1, 2, 3}
WRITE_FILE {old.bin} WITH_BUFFERS {b} -setFormat = RawBinary
