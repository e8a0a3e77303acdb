// Requests beyond the memory image's limits are refused before anything is
// allocated. Storage that runs out below them: fault_memory_exhausted and
// fault_memory_writer_copies, under an address-space limit.
NEW_BUFFER r EMPTY -useBufferRange = {0, 0xFFFFFFFF}
NEW_BUFFER r2 FROM_VALUES {1} -useBufferRange = {0xFFFFFFFF, 0xFFFFFFFF}
NEW_BUFFER w FROM_FILE {data/readers/wide.hex}
NEW_BUFFER w FROM_FILE {data/readers/wide.hex} -useBufferRange = {0x0FFFFFFE, 4}
PRINT_BUFFER w
PRINT_BUFFER r
PRINT_BUFFER r2
