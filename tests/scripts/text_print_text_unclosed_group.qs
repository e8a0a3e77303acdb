// A '(' that never closes: the enclosing levels try it again, and each try
// pushes its numbers again, so the value is the group's last one.
PRINT_TEXT {x [1+2(3]}
PRINT_TEXT {x [-010(1]}
PRINT_TEXT {x [2*3(4]}
PRINT_TEXT {y [7 (*1+2]}
PRINT_TEXT {z [1 + 2 (3 + 4 (5]}
