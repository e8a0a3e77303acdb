FILL_BUFFER b WITH_VALUES {1, 2} -setByteOrder = BigEndian -useAreas = {{0, 2}} -setByteOrder = LittleEndian
!
