// A text variable whose value holds "$&" (the matched text) many times:
// each occurrence of the name becomes that many copies of itself, once.
SUBSTITUTE Q WITH $&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&$&
SUBSTITUTE PAIR WITH [$&]$&
NEW_BUFFER Q FROM_VALUES {0x11}
PRINT_BUFFER Q
PRINT_TEXT {Q PAIR}
