PRINT_TEXT {a} // comment
SUBSTITUTE @B WITH b
PRINT_TEXT {@B}
PRINT_TEXT {line
break}
PRINT_TEXT {after Ctrl-Z}
