#pragma once

#include "crc/genericCrcBase.h"

namespace Util {
namespace Crc {
namespace GenericCrc {

// Crc32_Tolm and Crc32_Ethernet_Mpeg2 share one kernel and differ only in
// the initial value (0 against 0xFFFFFFFF).

class crcCrc32_Standard : public genericCrcBase<32> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc32_Tolm : public genericCrcBase<32> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc32_Vector_AUTOSAR : public genericCrcBase<32> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc32_ZEB_AUTOSAR_P4 : public genericCrcBase<32> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

class crcCrc32_Ethernet_Mpeg2 : public genericCrcBase<32> {
public:
    void calculateCrc(const unsigned char* data, std::size_t length) override;
};

}  // namespace GenericCrc
}  // namespace Crc
}  // namespace Util
