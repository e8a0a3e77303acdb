// What a started program returns is ignored, 129 (a hang-up) and a shell
// killed by SIGTERM included; the check runs the interrupt and quit cases,
// which end the run.
NEW_BUFFER b FROM_VALUES {1, 2}
CALL_APP {/bin/sh} WITH_ARGUMENTS {-c 'exit 3'}
CALL_APP {/bin/sh} WITH_ARGUMENTS {-c 'exit 129'}
CALL_APP {/bin/kill} WITH_ARGUMENTS {-TERM $$}
WRITE_FILE {after.bin} WITH_BUFFERS {b} -setFormat = RawBinary
PRINT_TEXT {still running}
