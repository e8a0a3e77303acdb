/*
 * Declares the 16-bit variants, which differ in the kernel and initial value that calculateCrc
 * applies; call it before getCrcBytes, which returns the two value bytes.
 */
#pragma once

#include "crc/genericCrcBase.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

class crcCrc16_Standard : public genericCrcBase<16> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc16_OnesComplement_BE : public genericCrcBase<16> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

// The value is the negated word sum, so adding it to that sum gives 0 modulo 2^16.
class crcCrc16_TwosComplement_BE : public genericCrcBase<16> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc16_Legacy_Rok317_Pym3 : public genericCrcBase<16> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc16_Ccitt : public genericCrcBase<16> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc16_ibm_sdlc : public genericCrcBase<16> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
