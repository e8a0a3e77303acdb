PRINT_TEXT {the last one}
