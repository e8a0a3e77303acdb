SUBSTITUTE @V WITH script value
SUBSTITUTE @W WITH first // the comment goes before the definition is read
SUBSTITUTE @W WITH second
SUBSTITUTE @X WITH B WITH C
SUBSTITUTE @AB WITH long
SUBSTITUTE @A WITH short
PRINT_TEXT {@V | @W | @X WITH B}
PRINT_TEXT {@AB @A}
PRINT_TEXT {@F @F}
PRINT_TEXT {A.B AxB}
PRINT_TEXT {cut C://here
PRINT_TEXT {@P}
