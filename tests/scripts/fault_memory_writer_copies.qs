// A buffer that fits, but not the writer's copies of it (the address space
// is limited, fault_memory_writer_copies.limits): WRITE_FILE reports the
// file as not written, creates nothing (fault_memory_writer_copies.check),
// and the run goes on.
NEW_BUFFER big EMPTY -useBufferRange = {0, 0x8000000}
FILL_BUFFER big WITH_FILLER {0x5A}
WRITE_FILE {copy.hex} WITH_BUFFERS {big}
WRITE_FILE {copy.bin} WITH_BUFFERS {big, big} -setFormat = RawBinary
PRINT_TEXT {still running}
