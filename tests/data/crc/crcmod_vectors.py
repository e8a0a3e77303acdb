#!/usr/bin/python3
"""Writes the checksum vectors of tests/data/crc/vectors.txt to stdout.

The CRCs come from crcmod with the CRC catalogue's parameters; the sums and
the folds are plain arithmetic. Nothing here shares code with the tool, so the file is an
independent reference. The data is pseudo-random from a fixed seed, so the
output is the same on every run and the committed file can be re-derived.

Lines:
  data NAME HEX                   (HEX is "-" for no bytes)
  kernel KERNEL INIT DATA VALUE   (value of a kernel with that initial value)
  variant VARIANT DATA BYTES      (stored value bytes, least significant first;
                                   VARIANT is the class, or a fold's keyword)
"""
import random

import crcmod
import crcmod.predefined

rng = random.Random(20261218)

datasets = [
    ("empty", b""),
    ("check", b"123456789"),
    ("digits8", b"12345678"),
    ("ff300", b"\xff" * 300),
    ("allbytes", bytes(range(256))),
]
for length in (1, 2, 3, 7, 8, 64, 255, 1024, 4097):
    datasets.append(("random%d" % length, bytes(rng.randrange(256) for _ in range(length))))


def reverse_bits(value, width):
    result = 0
    for _ in range(width):
        result = (result << 1) | (value & 1)
        value >>= 1
    return result


def byte_sum(width):
    return lambda data, init: (init + sum(data)) % (1 << width)


def ones_complement8(data, init):
    return ~((~init + sum(data)) & 0xFF) & 0xFF


def twos_complement8(data, init):
    return (init - sum(data)) & 0xFF


def word_sum(data):
    if len(data) % 2:
        return 0
    return sum((data[i] << 8) | data[i + 1] for i in range(0, len(data), 2)) & 0xFFFF


def ones_complement_be(data, init):
    return ~((~init + word_sum(data)) & 0xFFFF) & 0xFFFF


def twos_complement_be(data, init):
    return (init - word_sum(data)) & 0xFFFF


def fold(data):
    """Byte k added at bit 8 * (k mod 4), modulo 2^32: the value of four bytes
    read least significant first, longer data wrapping round."""
    return sum(byte << (8 * (k % 4)) for k, byte in enumerate(data)) & 0xFFFFFFFF


def crc(poly, rev, xor_out=0, init_of=lambda init: init):
    """A kernel whose register starts at init_of(init); crcmod wants that
    register XOR the final XOR as its initCrc."""
    def kernel(data, init):
        return crcmod.mkCrcFun(poly, initCrc=init_of(init) ^ xor_out, rev=rev, xorOut=xor_out)(data)
    return kernel


# (name, width, function, initial values to try besides a random one)
kernels = [
    ("calculateCrc8_Standard", 8, byte_sum(8), [0]),
    ("calculateCrc8_OnesComplement", 8, ones_complement8, [0xFF]),
    ("calculateCrc8_TwosComplement", 8, twos_complement8, [0]),
    ("calculateCrc8_Eeprom", 8, crc(0x107, True), [0]),
    ("calculateCrc16_Standard", 16, byte_sum(16), [0]),
    ("calculateCrc16_OnesComplement_BE", 16, ones_complement_be, [0xFFFF]),
    ("calculateCrc16_TwosComplement_BE", 16, twos_complement_be, [0]),
    ("calculateCrc16_Legacy_Rok317_Pym3", 16, crc(0x18005, True), [0xFFFF, 0]),
    ("calculateCrc16_Ccitt", 16, crc(0x11021, False), [0xFFFF, 0]),
    # Bytes reflected into an MSB-first register that is reflected at the end:
    # a reflected CRC whose register starts at the reflected init.
    ("calculateCrc16_ibm_sdlc", 16, crc(0x11021, True, 0xFFFF, lambda i: reverse_bits(i, 16)), [0xFFFF]),
    ("calculateCrc32_Standard", 32, byte_sum(32), [0]),
    ("calculateCrc32_Ethernet_Mpeg2", 32, crc(0x104C11DB7, False), [0xFFFFFFFF, 0]),
    ("calculateCrc32_Vector_AUTOSAR", 32, crc(0x104C11DB7, True, 0xFFFFFFFF), [0xFFFFFFFF]),
    ("calculateCrc32_ZEB_AUTOSAR_P4", 32, crc(0x1F4ACFB13, True, 0xFFFFFFFF), [0xFFFFFFFF]),
]

# The named variants, each defined by its catalogue parameters (or its sum)
# rather than through the kernel table above, and the two folds of NEW_CRC.
variants = [
    ("crcCrc8_Standard", 8, lambda d: sum(d) & 0xFF),
    ("crcCrc8_OnesComplement", 8, lambda d: ~sum(d) & 0xFF),
    ("crcCrc8_TwosComplement", 8, lambda d: -sum(d) & 0xFF),
    ("crcCrc8_Eeprom", 8, crcmod.mkCrcFun(0x107, initCrc=0, rev=True, xorOut=0)),
    ("crcCrc16_Standard", 16, lambda d: sum(d) & 0xFFFF),
    ("crcCrc16_OnesComplement_BE", 16, lambda d: ~word_sum(d) & 0xFFFF),
    ("crcCrc16_TwosComplement_BE", 16, lambda d: -word_sum(d) & 0xFFFF),
    ("crcCrc16_Legacy_Rok317_Pym3", 16, crcmod.predefined.mkPredefinedCrcFun("modbus")),
    ("crcCrc16_Ccitt", 16, crcmod.mkCrcFun(0x11021, initCrc=0xFFFF, rev=False, xorOut=0)),
    ("crcCrc16_ibm_sdlc", 16, crcmod.predefined.mkPredefinedCrcFun("x-25")),
    ("crcCrc32_Standard", 32, lambda d: sum(d) & 0xFFFFFFFF),
    ("crcCrc32_Tolm", 32, crcmod.mkCrcFun(0x104C11DB7, initCrc=0, rev=False, xorOut=0)),
    ("crcCrc32_Vector_AUTOSAR", 32, crcmod.predefined.mkPredefinedCrcFun("crc-32")),
    ("crcCrc32_ZEB_AUTOSAR_P4", 32, crcmod.mkCrcFun(0x1F4ACFB13, initCrc=0, rev=True, xorOut=0xFFFFFFFF)),
    ("crcCrc32_Ethernet_Mpeg2", 32, crcmod.predefined.mkPredefinedCrcFun("crc-32-mpeg")),
    ("InterpretAsLittleEndian", 32, lambda d: fold(d)),
    ("InterpretAsBigEndian", 32, lambda d: fold(d[::-1])),
]

print("# Checksum vectors: crcmod for the CRCs, plain arithmetic for the sums and folds.")
print("# Re-derived by the unit tests; regenerate with /usr/bin/python3 crcmod_vectors.py")
for name, data in datasets:
    print("data %s %s" % (name, data.hex().upper() or "-"))
for kernel, width, function, inits in kernels:
    digits = width // 4
    tried = inits + [rng.randrange(1 << width)]
    for init in tried:
        for name, data in datasets:
            print("kernel %s %0*X %s %0*X" % (kernel, digits, init, name, digits, function(data, init)))
for variant, width, function in variants:
    for name, data in datasets:
        value = function(data)
        print("variant %s %s %s" % (variant, name, value.to_bytes(width // 8, "little").hex().upper()))
