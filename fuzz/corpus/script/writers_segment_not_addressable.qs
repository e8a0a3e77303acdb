

NEW_BUFFER low FROM_VALUES {1, 2}
NEW_BUFFER high FROM_VALUES {3} -changeStartAddressTo = 0x100000
NEW_BUFFER top FROM_VALUES {4} -changeStartAddressTo = 0xFFFFF
WRITE_FILE refused.hex WITH_BUFFERS {low high} -setFormat = IntelHexSegment
WRITE_FILE top.hex WITH_BUFFERS {top} -setFormat = IntelHexSegment
