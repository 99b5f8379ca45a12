#!/usr/bin/env python3
"""Draws the game's icon, a pale sword over a marsh at dusk, as a square PNG of the given size."""
import struct
import sys
import zlib


def colour(x, y):
    """The icon at (x, y) in 0..1, y down."""
    off = abs(x - 0.5)
    if 0.67 <= y < 0.82 and off < 0.025:  # the grip
        return (0x8a, 0x6a, 0x3a)
    if 0.62 < y < 0.67 and off < 0.17:  # the cross-guard
        return (0xb9, 0xc9, 0x8a)
    if 0.16 < y < 0.62 and off < 0.045 - 0.03 * max(0.0, 0.32 - y) / 0.16:  # the blade, narrowing to a point
        return (0xe8, 0xe2, 0xcf)
    if y > 0.72:  # the marsh water, with reeds
        return (0x1c, 0x2a, 0x20) if int(x * 23) % 5 else (0x6d, 0x7b, 0x5a)
    return (0x0b + int(40 * y), 0x12 + int(30 * y), 0x10 + int(10 * y))  # the dusk sky


def png(size):
    rows = b''.join(b'\0' + bytes(v for x in range(size) for v in colour(x / size, y / size)) for y in range(size))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    with open(sys.argv[2], 'wb') as out:
        out.write(png(int(sys.argv[1])))
