// A script of more than 10 MB: the setup inserts a 3 MB comment line, a
// 3 MB line of blanks, 40,000 lines of blanks ending in CR LF and two
// expressions nested 250,000 deep.
SUBSTITUTE BYTE_VALUE WITH 0x5A
NEW_BUFFER b EMPTY -useBufferRange = {0, 4}
