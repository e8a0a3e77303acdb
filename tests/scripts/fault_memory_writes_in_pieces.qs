// A buffer that fits, and the writers beside it: they take the buffer's
// values a few megabytes at a time as they write, so under a limit
// (fault_memory_writes_in_pieces.limits) that a copy of the image, or the
// whole text of the file, would pass, every format is written (to /dev/null,
// which costs no disk).
NEW_BUFFER big EMPTY -useBufferRange = {0, 0x8000000}
FILL_BUFFER big WITH_FILLER {0x5A}
WRITE_FILE {/dev/null} WITH_BUFFERS {big}
WRITE_FILE {/dev/null} WITH_BUFFERS {big, big} -setFormat = RawBinary
WRITE_FILE {/dev/null} WITH_BUFFERS {big} -setFormat = MotorolaS_32
WRITE_FILE {/dev/null} WITH_BUFFERS {big} -setFormat = EmbeddedC_Assembler
PRINT_TEXT {still running}
