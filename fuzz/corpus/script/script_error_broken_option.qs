NEW_BUFFER b EMPTY -useAreas = {{0, 16}
PRINT_TEXT {not run}
