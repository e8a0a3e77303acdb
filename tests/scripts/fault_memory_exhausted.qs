// Storage that runs out below the memory image's limits: with the address
// space limited to some 2 GB (fault_memory_exhausted.limits), images of
// 0xFFFFFFFE elements (12 GiB) and a file of 3 GiB (sparse, so it costs no
// disk; small enough to be served whole, so it has to be read) cannot be
// held. Every command reports it and fails, and the run goes on to its end
// with exit code 0.
NEW_BUFFER huge EMPTY -useBufferRange = {0, 0xFFFFFFFE}
NEW_BUFFER huge FROM_VALUES {1, 2} -useBufferRange = {0, 0xFFFFFFFE}
NEW_BUFFER src FROM_VALUES {1, 2}
NEW_BUFFER huge FROM_BUFFER src -useBufferRange = {0, 0xFFFFFFFE}
NEW_BUFFER huge FROM_BUFFERS {src, src} -useBufferRange = {0xFFFFFFFF, 0xFFFFFFFE}
NEW_BUFFER huge FROM_FILE_BINARY {big.bin}
NEW_BUFFER huge FROM_FILE_BINARY {big.bin} -useBufferRange = {0x10, 4}
NEW_BUFFER huge FROM_FILE {big.bin}
NEW_CRC c FROM_BUFFER huge
PRINT_BUFFER src
PRINT_TEXT {still running}
