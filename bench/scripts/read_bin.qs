// A raw image read and nothing else: what a digest job costs without the
// digest.
NEW_BUFFER image FROM_FILE_BINARY {@IN@}
