// The check starts the tool under program names that are no regular file.
PRINT_TEXT {ran}
