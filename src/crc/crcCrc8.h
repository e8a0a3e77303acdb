/*
 * Declares the 8-bit variants, whose calculateCrc must run before getCrcBytes returns the single
 * value byte.
 */
#pragma once

#include "crc/genericCrcBase.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

class crcCrc8_Standard : public genericCrcBase<8> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc8_OnesComplement : public genericCrcBase<8> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

// Adding the value to the sum of the data bytes gives 0 modulo 256.
class crcCrc8_TwosComplement : public genericCrcBase<8> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc8_Eeprom : public genericCrcBase<8> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
