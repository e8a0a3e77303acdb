#pragma once

namespace Io {

// Intel HEX record types; the type code written in a record is the value
// minus one. 0 stands for a code that is not a known record type.
enum IntelHexRecordType : int {
    UnknownRecord = 0,
    DataRecord = 1,
    EndOfFileRecord = 2,
    ExtendedSegmentAddressRecord = 3,
    StartSegmentAddressRecord = 4,
    ExtendedLinearAddressRecord = 5,
    StartLinearAddressRecord = 6
};

}  // namespace Io
