PRINT_TEXT {t} -resolveSymbolsAsHexValue = {x, y}
]
