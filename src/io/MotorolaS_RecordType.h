#pragma once

namespace Io {

// Motorola S-record types in the numbering reader and writer share. The
// record's type digit is "01235789"[value] for the values 0..7; 8 is no
// record type at all. The S6 count record came to the reader later and took
// the next free value, so that the numbers files and writers use stay put.
enum MotorolaS_RecordType : int {
    S0_HeaderRecord = 0,
    S1_DataRecord = 1,
    S2_DataRecord = 2,
    S3_DataRecord = 3,
    S5_CountRecord = 4,
    S7_TerminationRecord = 5,
    S8_TerminationRecord = 6,
    S9_TerminationRecord = 7,
    S_UnknownRecord = 8,
    S6_CountRecord = 9
};

// Address bytes of each record type, indexed by its value; an unknown type
// asks for 255, which no real line carries.
constexpr unsigned int motorolaS_AddressSize(MotorolaS_RecordType type)
{
    return type == S0_HeaderRecord || type == S1_DataRecord || type == S5_CountRecord ||
                   type == S9_TerminationRecord
               ? 2u
           : type == S2_DataRecord || type == S6_CountRecord || type == S8_TerminationRecord ? 3u
           : type == S3_DataRecord || type == S7_TerminationRecord                           ? 4u
                                                                                             : 255u;
}

// The digit after 'S' for each record type; '\0' for the unknown type.
constexpr char motorolaS_TypeDigit(MotorolaS_RecordType type)
{
    return type >= S0_HeaderRecord && type < S_UnknownRecord ? "01235789"[type]
           : type == S6_CountRecord                          ? '6'
                                                             : '\0';
}

}  // namespace Io
