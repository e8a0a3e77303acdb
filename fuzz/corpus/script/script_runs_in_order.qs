PRINT_TEXT {one}
PRINT_TEXT "two"
PRINT_TEXT three-and-more
PRINT_TEXT {missing symbol} -resolveSymbolsAsHexValue = {nope}
PRINT_TEXT {four}
