// A text variable whose matching recurses once per character; the check runs
// it where the big stack cannot be had.
PRINT_TEXT {ab}
