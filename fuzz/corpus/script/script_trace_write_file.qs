WRITE_FILE {out.hex} WITH_BUFFERS {a, b} -setFormat = IntelHexSegment_32 -setExecutionAddress = .text 0x100
]
