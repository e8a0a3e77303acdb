PRINT_TEXT {second}
