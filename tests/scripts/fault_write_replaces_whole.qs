// A file is replaced only by a complete new one, written beside it and
// renamed over it: a link stays a link, an existing file keeps its mode, a
// failed write leaves no temporary file behind.
NEW_BUFFER b FROM_VALUES {1, 2, 3}
WRITE_FILE {plain.s19} WITH_BUFFERS {b} -setFormat = MotorolaS_24
WRITE_FILE {link.s19} WITH_BUFFERS {b} -setFormat = MotorolaS_24
WRITE_FILE {dangling.bin} WITH_BUFFERS {b} -setFormat = RawBinary
WRITE_FILE {chain.bin} WITH_BUFFERS {b} -setFormat = RawBinary
WRITE_FILE {kept.hex} WITH_BUFFERS {b}
WRITE_FILE {missing/b.hex} WITH_BUFFERS {b}
// Not regular files: written in place, as they stand.
WRITE_FILE {/dev/null} WITH_BUFFERS {b}
PRINT_TEXT {done}
