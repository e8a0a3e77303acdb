PRINT_TEXT {never}
