// Missing files, folders and pipes cannot be read; the run goes on.
NEW_BUFFER missing FROM_FILE data/readers/no_such_file.hex
NEW_BUFFER folder FROM_FILE data/readers
NEW_BUFFER folderRaw FROM_FILE_BINARY data/readers
NEW_BUFFER device FROM_FILE /dev/null
NEW_BUFFER deviceRaw FROM_FILE_BINARY /dev/null
PRINT_BUFFER missing
PRINT_BUFFER deviceRaw
