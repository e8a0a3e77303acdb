

NEW_BUFFER whole FROM_VALUES {0x61, 0x62, 0x63, 0x64, 0x65, 0x66} -changeStartAddressTo = 0x100
NEW_BUFFER low FROM_VALUES {0x61, 0x62, 0x63} -changeStartAddressTo = 0x100
NEW_BUFFER high FROM_VALUES {0x64, 0x65, 0x66} -changeStartAddressTo = 0x103
NEW_HASH one FROM_BUFFER whole -setType = Hash_Sha2_256
NEW_HASH two FROM_BUFFERS {low, high} -setType = Hash_Sha2_256
NEW_HASH areas FROM_BUFFER whole -useAreas = {{0x100, 2}, {0x102, 4}} -setType = Hash_Sha2_256

NEW_HASH spread FROM_BUFFERS {low, high} -useAreas = {{0x100, 3}, {0x103, 3}} -setType = Hash_Sha2_256

NEW_HASH clipped FROM_BUFFER whole -useAreas = {{0x104, 3}, {0x100, 6}, {0xFF, 2}} -setType = Hash_Sha2_256
NEW_HASH outside FROM_BUFFER whole -useAreas = {{0x200, 1}} -setType = Hash_Sha2_256
NEW_HASH outsideMd5 FROM_BUFFERS {low, high} -useAreas = {{0, 1}} -setType = Hash_Md5
NEW_HASH nothing FROM_BUFFERS {} -setType = Hash_Md5
PRINT_HASH one
PRINT_HASH two
PRINT_HASH areas
PRINT_HASH spread
PRINT_HASH clipped
PRINT_HASH outside
PRINT_HASH outsideMd5
PRINT_HASH nothing
