// Intel HEX in, raw binary out.
NEW_BUFFER image FROM_FILE {@IN@}
WRITE_FILE {@OUT@} WITH_BUFFERS {image} -setFormat = RawBinary
