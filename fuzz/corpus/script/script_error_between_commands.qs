PRINT_TEXT {not run}
NEW_BUFFER b FROM_VALUES {1, 2} -useAreas = {{0, 1}}

bogus
