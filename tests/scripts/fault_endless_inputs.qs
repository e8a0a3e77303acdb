// Inputs of 4 GiB and more, and inputs that never end: all read in the
// check, under an address-space limit, so that a reader that held such an
// input would fail at once instead of filling the machine's memory.
