

NEW_BUFFER image FROM_FILE_BINARY {sample.bin}
NEW_HASH dsha256 FROM_BUFFER image -setType = Hash_Sha2_256
NEW_HASH dsha3 FROM_BUFFER image -setType = Hash_Sha3_512
NEW_HASH dgost FROM_BUFFER image -setType = Hash_Gost_256
NEW_HASH dripemd FROM_BUFFER image -setType = Hash_Ripemd_320
NEW_HASH dmd2 FROM_BUFFER image -setType = Hash_Md2
NEW_HASH darea FROM_BUFFER image -useAreas = {{0x10, 0x100}} -setType = Hash_Sha1
CALL_APP {echo} WITH_ARGUMENTS {dsha256 dsha3 dgost dripemd dmd2 darea > digests.txt} -resolveSymbolsAsHexValue = {dsha256, dsha3, dgost, dripemd, dmd2, darea}
