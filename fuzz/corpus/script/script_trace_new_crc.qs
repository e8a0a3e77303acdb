NEW_CRC c FROM_BUFFERS {a b} -useAreas = {{0, 4}} -setType = Crc16_Ccitt
]
