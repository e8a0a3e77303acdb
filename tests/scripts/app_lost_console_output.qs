// The check runs this script with standard output on a full device and
// closed: the commands run, but the lost output fails the run.
NEW_BUFFER b FROM_VALUES {1, 2}
WRITE_FILE {written.bin} WITH_BUFFERS {b} -setFormat = RawBinary
PRINT_BUFFER b
