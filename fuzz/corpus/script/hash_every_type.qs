
NEW_BUFFER abc FROM_VALUES {0x61, 0x62, 0x63} -changeStartAddressTo = 0x8000
NEW_HASH md2 FROM_BUFFER abc -setType = Hash_Md2
NEW_HASH md4 FROM_BUFFER abc -setType = Hash_Md4
NEW_HASH md5 FROM_BUFFER abc -setType = Hash_Md5
NEW_HASH md6 FROM_BUFFER abc -setType = Hash_Md6
NEW_HASH gost FROM_BUFFER abc -setType = Hash_Gost_256
NEW_HASH rmd128 FROM_BUFFER abc -setType = Hash_Ripemd_128
NEW_HASH rmd160 FROM_BUFFER abc -setType = Hash_Ripemd_160
NEW_HASH rmd256 FROM_BUFFER abc -setType = Hash_Ripemd_256
NEW_HASH rmd320 FROM_BUFFER abc -setType = Hash_Ripemd_320
NEW_HASH sha1 FROM_BUFFER abc -setType = Hash_Sha1
NEW_HASH sha224 FROM_BUFFER abc -setType = Hash_Sha2_224
NEW_HASH sha256 FROM_BUFFER abc -setType = Hash_Sha2_256
NEW_HASH sha384 FROM_BUFFER abc -setType = Hash_Sha2_384
NEW_HASH sha512 FROM_BUFFER abc -setType = Hash_Sha2_512
NEW_HASH sha3_224 FROM_BUFFER abc -setType = Hash_Sha3_224
NEW_HASH sha3_256 FROM_BUFFER abc -setType = Hash_Sha3_256
NEW_HASH sha3_384 FROM_BUFFER abc -setType = Hash_Sha3_384
NEW_HASH sha3_512 FROM_BUFFER abc -setType = Hash_Sha3_512
NEW_HASH shake FROM_BUFFER abc -setType = Hash_Shake
NEW_HASH none FROM_BUFFER abc

NEW_HASH twice FROM_BUFFER abc -setType = Hash_Sha1 -setType = Hash_Md5
PRINT_HASH md2
PRINT_HASH md4
PRINT_HASH md5
PRINT_HASH md6
PRINT_HASH gost
PRINT_HASH rmd128
PRINT_HASH rmd160
PRINT_HASH rmd256
PRINT_HASH rmd320
PRINT_HASH sha1
PRINT_HASH sha224
PRINT_HASH sha256
PRINT_HASH sha384
PRINT_HASH sha512
PRINT_HASH sha3_224
PRINT_HASH sha3_256
PRINT_HASH sha3_384
PRINT_HASH sha3_512
PRINT_HASH shake
PRINT_HASH none
PRINT_HASH twice
