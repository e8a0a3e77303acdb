PRINT_TEXT {never run}
