// A gapped Intel HEX image of four areas (bootloader, application,
// calibration data, configuration block), read as one buffer per area and
// written as one S-record file. Each area is {start, length}.
NEW_BUFFER boot FROM_FILE {@IN@} -useBufferRange = {@BOOT@}
NEW_BUFFER application FROM_FILE {@IN@} -useBufferRange = {@APPLICATION@}
NEW_BUFFER calibration FROM_FILE {@IN@} -useBufferRange = {@CALIBRATION@}
NEW_BUFFER config FROM_FILE {@IN@} -useBufferRange = {@CONFIG@}
WRITE_FILE {@OUT@} WITH_BUFFERS {boot, application, calibration, config} -setFormat = MotorolaS_32
