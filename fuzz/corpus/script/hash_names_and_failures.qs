

NEW_BUFFER abc FROM_VALUES {0x61, 0x62, 0x63}
NEW_HASH h FROM_BUFFER abc -setType = Hash_Md5
NEW_HASH h FROM_BUFFER abc -setType = Hash_Sha1
PRINT_HASH h
NEW_HASH lost FROM_BUFFERS {abc, missing} -setType = Hash_Md5
PRINT_HASH lost
NEW_BUFFER target EMPTY -useBufferRange = {0, 4}
FILL_BUFFER target WITH_HASH absent
PRINT_TEXT {still running}
