PRINT_TEXT {a} // comment PRINT_TEXT {b}
PRINT_TEXT {c}
