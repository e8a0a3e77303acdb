



NEW_BUFFER image FROM_FILE_BINARY {image.bin} -changeStartAddressTo = 0x8000
WRITE_FILE linear.hex WITH_BUFFERS {image} 0x8123 -setFormat = IntelHexExtended_32
WRITE_FILE segment.hex WITH_BUFFERS {image} 0x12345 -setFormat = IntelHexSegment_8
WRITE_FILE clamped.hex WITH_BUFFERS {image} -setFormat = IntelHexExtended_300
WRITE_FILE default.s19 WITH_BUFFERS {image} -setFormat = MotorolaS
WRITE_FILE sized.s19 WITH_BUFFERS {image} 0x12345 -setFormat = MotorolaS_24
WRITE_FILE image.bin WITH_BUFFERS {image} -setFormat = RawBinary 0x100
WRITE_FILE assembler.S WITH_BUFFERS {image} -setFormat = EmbeddedC_Assembler -setExecutionAddress = .flashdata
WRITE_FILE code.S WITH_BUFFERS {image} -setFormat = EmbeddedC_Assembler_10 -setExecutionAddress = CODE
WRITE_FILE keyword.c WITH_BUFFERS {image} -setFormat = EmbeddedC_Assembler_99 -setExecutionAddress = flash
WRITE_FILE attribute.c WITH_BUFFERS {image} -setFormat = EmbeddedC_Assembler_98 -setExecutionAddress = flash
