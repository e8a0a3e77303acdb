PRINT_BUFFER b -useAreas = {{0, 4}; {8, 4}}
]
