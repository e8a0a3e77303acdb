PRINT_TEXT {before}
CALCULATE the rest [1 + 2]
PRINT_TEXT {never printed}
NEW_BUFFER b FROM_VALUES {1, 2}
