PRINT_TEXT {2 * 3 + 1 = [2 * 3 + 1]}
PRINT_TEXT {(2 * 3) + 1 = [(2 * 3) + 1]}
PRINT_TEXT {10 - 2 - 3 = [10 - 2 - 3]}
PRINT_TEXT {8 / 2 / 2 = [8 / 2 / 2]}
PRINT_TEXT {7 / 0 = [7 / 0]}
PRINT_TEXT {7 % 0 = [7 % 0]}
PRINT_TEXT {0xFFFFFFFF + 2 = [0xFFFFFFFF + 2]}
PRINT_TEXT {0x10000 * 0x10000 = [0x10000 * 0x10000]}
PRINT_TEXT {1 2 3 = [1 2 3]}
PRINT_TEXT {1 + 2 3 = [1 + 2 3]}
PRINT_TEXT {-1 = [-1]}
PRINT_TEXT {X1F = [X1F]}
PRINT_TEXT {00x1F = [00x1F]}
PRINT_TEXT {two brackets [1] [2] stay}
PRINT_TEXT {Value:[010]}
PRINT_TEXT {[4294967295]}
PRINT_TEXT {[4294967296] stays}
PRINT_TEXT {x [] y}
