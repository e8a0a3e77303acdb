// Files that cannot be written: each WRITE_FILE reports its pair and fails,
// nothing aborts, and a later write still works.
NEW_BUFFER b FROM_VALUES {1, 2, 3}
// A device that is always full: the open succeeds, the write does not.
WRITE_FILE {/dev/full} WITH_BUFFERS {b}
WRITE_FILE {/dev/full} WITH_BUFFERS {b} -setFormat = RawBinary
WRITE_FILE {/dev/full} WITH_BUFFERS {b} -setFormat = MotorolaS_24
WRITE_FILE {/dev/full} WITH_BUFFERS {b} -setFormat = EmbeddedC_Assembler
WRITE_FILE {/dev/full} WITH_BUFFERS {b} -setFormat = IntelHexSegment
// Nothing to write: an empty raw file fits even on a full device.
WRITE_FILE {/dev/full} WITH_BUFFERS {} -setFormat = RawBinary
// A folder where no file can be created, even by root.
WRITE_FILE {/proc/quarnel-fault.hex} WITH_BUFFERS {b}
WRITE_FILE {missing/b.hex} WITH_BUFFERS {b}
WRITE_FILE {plain/b.hex} WITH_BUFFERS {b} -setFormat = RawBinary
WRITE_FILE {.} WITH_BUFFERS {b} -setFormat = RawBinary
WRITE_FILE {ok.bin} WITH_BUFFERS {b} -setFormat = RawBinary
PRINT_TEXT {done}
