// The readers' own messages on broken files, whatever the command's result.
NEW_BUFFER noEnd FROM_FILE noEnd.hex
NEW_BUFFER badSum FROM_FILE badSum.hex
NEW_BUFFER stop FROM_FILE stop.s19
PRINT_BUFFER noEnd
PRINT_BUFFER badSum
PRINT_BUFFER stop
