// Files that are no regular files, or hardly any: each NEW_BUFFER that
// cannot read its file reports its pair and fails; nothing aborts.
NEW_BUFFER d FROM_FILE {folder}
NEW_BUFFER d FROM_FILE_BINARY {folder}
// Detection reads a file twice, so it refuses a pipe without opening it;
// the raw reader reads the pipe once, to its end.
NEW_BUFFER p FROM_FILE {pipe}
NEW_BUFFER p FROM_FILE_BINARY {pipe}
PRINT_BUFFER p
NEW_BUFFER n FROM_FILE {/dev/null}
NEW_BUFFER n FROM_FILE_BINARY {/dev/null}
PRINT_BUFFER n
// One Ctrl-Z: as text the file is empty, so it is raw binary, one byte.
NEW_BUFFER z FROM_FILE {ctrl-z}
PRINT_BUFFER z
NEW_BUFFER zb FROM_FILE_BINARY {ctrl-z}
PRINT_BUFFER zb
NEW_BUFFER l FROM_FILE {dangling}
NEW_BUFFER l FROM_FILE_BINARY {dangling}
// A file that vanishes between two commands.
WRITE_FILE {gone.hex} WITH_BUFFERS {zb}
NEW_BUFFER before FROM_FILE {gone.hex}
PRINT_BUFFER before
CALL_APP {rm} WITH_ARGUMENTS {gone.hex}
NEW_BUFFER after FROM_FILE {gone.hex}
NEW_BUFFER after FROM_FILE_BINARY {gone.hex}
PRINT_BUFFER after
PRINT_TEXT {done}
