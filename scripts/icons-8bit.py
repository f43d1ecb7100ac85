#!/usr/bin/env python3
"""Rewrites icon files in place at 8 bits per channel.

    python3 scripts/icons-8bit.py data/icon.png data/icon.ico ...

A .png (RGBA, 8 or 16 bits, not interlaced) is written again as 8-bit RGBA,
its other chunks kept. In a .ico every PNG entry becomes a 32-bit bitmap entry
with its AND mask; bitmap entries are kept byte for byte. A 16-bit PNG costs
the program a slow decode, and a PNG inside a .ico makes Qt's icon reader ask
every image plug-in whether it reads PNG, which loads them all. Each 16-bit
sample becomes the nearest 8-bit one. Needs nothing beyond the standard library.
"""
import struct
import sys
import zlib

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
# Chunks whose content depends on the bit depth: rewritten or dropped.
DEPTH_BOUND = {b"sBIT", b"tRNS", b"hIST"}


def chunks(data):
    if data[:8] != PNG_MAGIC:
        raise ValueError("not a PNG")
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        yield kind, data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def to8(sample16):
    return (sample16 * 255 + 32767) // 65535


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + paeth(a, b, c)) & 255
            elif kind != 0:
                raise ValueError("bad filter type %d" % kind)
        rows.append(bytes(line))
        prev = line
    return rows


def decode_png(data):
    """Returns (width, height, rows of 8-bit RGBA bytes, other chunks)."""
    idat, others = b"", []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour != 6 or depth not in (8, 16) or interlace:
                raise ValueError("only non-interlaced RGBA at 8 or 16 bits is handled")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"bKGD" and depth == 16:
            others.append((kind, struct.pack(">3H", *(to8(v) for v in struct.unpack(">3H", body)))))
        elif kind != b"IEND" and kind not in DEPTH_BOUND:
            others.append((kind, body))
    rows = unfilter(zlib.decompress(idat), width, height, 4 * depth // 8)
    if depth == 16:
        rows = [
            bytes(to8(row[i] << 8 | row[i + 1]) for i in range(0, len(row), 2)) for row in rows
        ]
    return width, height, rows, others


def filtered(rows, bpp):
    """Each row with the filter that leaves the smallest sum of residues."""
    out, prev = bytearray(), bytes(len(rows[0]))
    for row in rows:
        best = None
        for kind in range(5):
            line = bytearray([kind])
            for i, x in enumerate(row):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                predictor = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
                line.append((x - predictor) & 255)
            cost = sum(v if v < 128 else 256 - v for v in line[1:])
            if best is None or cost < best[0]:
                best = (cost, line)
        out += best[1]
        prev = row
    return bytes(out)


def encode_png(width, height, rows, others):
    before = [c for c in others if c[0] in (b"gAMA", b"cHRM", b"sRGB", b"iCCP")]
    after = [c for c in others if c not in before]
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    body = chunk(b"IHDR", ihdr)
    for kind, data in before + after:
        body += chunk(kind, data)
    body += chunk(b"IDAT", zlib.compress(filtered(rows, 4), 9))
    return PNG_MAGIC + body + chunk(b"IEND", b"")


def bitmap_entry(width, height, rows):
    """A 32-bit bottom-up BGRA bitmap with its AND mask (set where transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, width * height * 4, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for i in range(0, len(row), 4):
            r, g, b, a = row[i : i + 4]
            pixels += bytes((b, g, r, a))
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(width):
            if row[4 * x + 3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def rewrite_ico(data):
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        fields = list(struct.unpack("<BBBBHHII", data[6 + 16 * i : 22 + 16 * i]))
        image = data[fields[7] : fields[7] + fields[6]]
        if image[:8] == PNG_MAGIC:
            width, height, rows, _ = decode_png(image)
            image = bitmap_entry(width, height, rows)
            fields[0], fields[1] = width % 256, height % 256
            fields[2], fields[3], fields[4], fields[5] = 0, 0, 1, 32
        entries.append((fields, image))
    offset = 6 + 16 * count
    out_dir, out_data = bytearray(data[:6]), bytearray()
    for fields, image in entries:
        fields[6], fields[7] = len(image), offset + len(out_data)
        out_dir += struct.pack("<BBBBHHII", *fields)
        out_data += image
    return bytes(out_dir + out_data)


def main(paths):
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        if path.lower().endswith(".ico"):
            data = rewrite_ico(data)
        else:
            data = encode_png(*decode_png(data))
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
