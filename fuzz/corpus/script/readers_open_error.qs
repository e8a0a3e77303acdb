
NEW_BUFFER missing FROM_FILE no_such_file.hex
NEW_BUFFER folder FROM_FILE readers
NEW_BUFFER folderRaw FROM_FILE_BINARY readers
NEW_BUFFER device FROM_FILE null
NEW_BUFFER deviceRaw FROM_FILE_BINARY null
PRINT_BUFFER missing
PRINT_BUFFER deviceRaw
