// Files in a folder below the working folder, and names the fuzz build refuses.
NEW_BUFFER image FROM_FILE {small.hex}
WRITE_FILE {sub/copy.hex} WITH_BUFFERS {image} -setFormat = IntelHexExtended_32
NEW_BUFFER again FROM_FILE {sub/copy.hex}
NEW_BUFFER outside FROM_FILE {../small.hex}
NEW_BUFFER absolute FROM_FILE {/etc/hostname}
WRITE_FILE {missing/copy.s19} WITH_BUFFERS {again} -setFormat = MotorolaS_32 // no such folder
PRINT_BUFFER again
