NEW_HASH h FROM_BUFFER a -setType = Hash_Ripemd_160 -useAreas = {{0,4}}
]
