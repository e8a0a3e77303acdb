PRINT_TEXT {ok}
PRINT_TEXT 'never closed
