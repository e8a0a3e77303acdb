
NEW_BUFFER image FROM_FILE {in.hex}
NEW_HASH whole FROM_BUFFER image -setType = Hash_Sha3_256
NEW_HASH window FROM_BUFFER image -useAreas = {{0x10100, 0x80}} -setType = Hash_Ripemd_160
NEW_HASH tail FROM_BUFFER image -useAreas = {{0x10300, 0xE8}, {0x103E8, 1}} -setType = Hash_Sha2_512
CALL_APP {echo} WITH_ARGUMENTS {whole window tail > digests.txt} -resolveSymbolsAsHexValue = {whole, window, tail}
