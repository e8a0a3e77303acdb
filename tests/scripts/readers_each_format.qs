// The same sixteen bytes at 0x100 from an Intel HEX file (CR LF), an
// S-record file, and a file read byte for byte from address 0.
NEW_BUFFER hex FROM_FILE data/readers/small.hex
NEW_BUFFER srec FROM_FILE data/readers/small.s19
NEW_BUFFER raw FROM_FILE_BINARY data/readers/tiny.bin
NEW_BUFFER rawText FROM_FILE_BINARY data/readers/small.s19 -useBufferRange = {0, 4}
PRINT_BUFFER hex
PRINT_BUFFER srec
PRINT_BUFFER raw
PRINT_BUFFER rawText
