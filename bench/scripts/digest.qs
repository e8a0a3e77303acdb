// One digest of a raw image.
NEW_BUFFER image FROM_FILE_BINARY {@IN@}
NEW_HASH digest FROM_BUFFER image -setType = @TYPE@
PRINT_HASH digest
