PRINT_TEXT {Sum = [1 + 2] units}
PRINT_TEXT "quoted [16]"
PRINT_TEXT bare
PRINT_TEXT {  braces trimmed, [1] and [2] kept  }
PRINT_TEXT {Value:[5]}
PRINT_TEXT {[ 7 ]}
PRINT_TEXT {x [] y}
PRINT_TEXT {[5}
PRINT_TEXT {(2 * 3) + 1 = [(2 * 3) + 1], 2 * 3 + 1 = [2 * 3 + 1], 10-2-3 = [10-2-3]}
PRINT_TEXT {wrap [0xFFFFFFFF + 2] [0x10000 * 0x10000]}
