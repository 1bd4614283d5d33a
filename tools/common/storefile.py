"""Writes the game's store file, for tools that start the game from chosen
saved values."""

import struct
import zlib


def store_file(values):
    """The store's text format: typed entries sorted by key, then a count and CRC32 trailer."""
    body = "ttstore 1\n"
    for key in sorted(values):
        v = values[key]
        if isinstance(v, float):
            body += f'f "{key}" 0x{struct.unpack("<I", struct.pack("<f", v))[0]:08x}\n'
        elif isinstance(v, str):
            body += f's "{key}" "{v}"\n'
        else:
            body += f'i "{key}" {v}\n'
    return body + f"end {len(values)} {zlib.crc32(body.encode()):08x}\n"
