// 100,000 commands in one script: the setup inserts 50,000 fills of one
// byte each and 50,000 CRCs, one after each fill. The last fill of each
// address wins; the CRCs are stored under 50,000 names.
NEW_BUFFER b EMPTY -useBufferRange = {0, 16}
