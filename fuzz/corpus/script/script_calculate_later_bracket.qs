PRINT_TEXT {before}
CALCULATE
PRINT_TEXT {swallowed} [5]
PRINT_TEXT {also swallowed}
PRINT_TEXT {stops here ]}
