// Intel HEX in, Motorola S-records out.
NEW_BUFFER image FROM_FILE {@IN@}
WRITE_FILE {@OUT@} WITH_BUFFERS {image} -setFormat = MotorolaS_32
