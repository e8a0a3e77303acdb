"""Reads an Intel HEX file with the intelhex package, an independent reader.

Usage: intelhex_image.py FILE.hex OUT.bin
Writes the bytes from the lowest to the highest address to OUT.bin (gaps as
0x00) and prints, one a line, "segments" with each contiguous range as
START-END (END exclusive, hexadecimal) and "start" with the start address
record as the package reports it.
"""
import sys

from intelhex import IntelHex

image = IntelHex(sys.argv[1])
image.padding = 0
with open(sys.argv[2], "wb") as out:
    if len(image) > 0:
        out.write(image.tobinstr(start=image.minaddr(), end=image.maxaddr()))
print("segments " + " ".join("%x-%x" % segment for segment in image.segments()))
start = image.start_addr or {}
print("start " + " ".join("%s=%x" % (key, start[key]) for key in sorted(start)))
