#!/usr/bin/env python3
"""Writes the crafted metafile fixtures of this folder (see README.md).

Run from this folder: python3 craft.py. The files derived from real-tool
fixtures read ../pictures/drawing.emf.
"""
import struct

# ---------------------------------------------------------------- EMF

# Reference device of 4 pixels per millimetre: 25 hundredths of a millimetre per pixel.
DEVICE_PX = (800, 800)
DEVICE_MM = (200, 200)


def rec(kind, data):
    body = bytes(data)
    body += b"\0" * (-len(body) % 4)
    return struct.pack("<II", kind, 8 + len(body)) + body


def emf(width_px, height_px, records, handles, description=None, header_size=108):
    """An EMF whose frame is width_px x height_px reference pixels."""
    desc = b""
    if description is not None:
        desc = description.encode("utf-16-le")
        desc += b"\0" * (-len(desc) % 4)
    frame = (0, 0, width_px * 25, height_px * 25)
    body = b"".join(records) + rec(14, struct.pack("<III", 0, 0, 20))
    head_fixed = header_size
    size = head_fixed + len(desc)
    n_desc = len(description.encode("utf-16-le")) // 2 if description is not None else 0
    off_desc = head_fixed if description is not None else 0
    fields = struct.pack("<iiii", 0, 0, width_px - 1, height_px - 1)  # bounds
    fields += struct.pack("<iiii", *frame)
    fields += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, size + len(body), len(records) + 2, handles, 0,
                          n_desc, off_desc, 0)
    fields += struct.pack("<ii", *DEVICE_PX) + struct.pack("<ii", *DEVICE_MM)
    if header_size >= 100:
        fields += struct.pack("<III", 0, 0, 0)
    if header_size >= 108:
        fields += struct.pack("<ii", DEVICE_MM[0] * 1000, DEVICE_MM[1] * 1000)
    header = struct.pack("<II", 1, size) + fields + desc
    assert len(header) == size
    return header + body


def rectl(l, t, r, b):
    return struct.pack("<iiii", l, t, r, b)


def quadrant_dib(w, h, bits=24, alpha_right=None):
    """A bottom-up DIB: top-left red, top-right green, bottom-left blue,
    bottom-right yellow. With alpha_right, 32 bits premultiplied and the right
    half at that alpha."""
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = b""
        for x in range(w):
            top, left = y < h // 2, x < w // 2
            r, g, b = {(True, True): (255, 0, 0), (True, False): (0, 255, 0),
                       (False, True): (0, 0, 255), (False, False): (255, 255, 0)}[(top, left)]
            if bits == 32:
                a = 255 if left or alpha_right is None else alpha_right
                row += struct.pack("BBBB", b * a // 255, g * a // 255, r * a // 255, a)
            else:
                row += struct.pack("BBB", b, g, r)
        row += b"\0" * (-len(row) % 4)
        rows.append(row)
    bits_data = b"".join(rows)
    bmi = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(bits_data), 0, 0, 0, 0)
    return bmi, bits_data


IDENTITY = struct.pack("<ffffff", 1, 0, 0, 1, 0, 0)


def blit(kind, x, y, cx, cy, rop, bmi, bits, src_size=None):
    """EMR_BITBLT (76), EMR_STRETCHBLT (77) or EMR_ALPHABLEND (114)."""
    fixed = 8 + 16 + 16 + 4 + 8 + 24 + 4 + 4 + 16 + (8 if kind != 76 else 0)
    off_bmi = fixed
    off_bits = off_bmi + len(bmi)
    data = rectl(x, y, x + cx - 1, y + cy - 1)
    data += struct.pack("<iiii", x, y, cx, cy) + struct.pack("<I", rop) + struct.pack("<ii", 0, 0)
    data += IDENTITY + struct.pack("<II", 0x00FFFFFF, 0)
    if bmi:
        data += struct.pack("<IIII", off_bmi, len(bmi), off_bits, len(bits))
    else:
        data += struct.pack("<IIII", 0, 0, 0, 0)
    if kind != 76:
        data += struct.pack("<ii", *src_size)
    assert 8 + len(data) == fixed
    return rec(kind, data + bmi + bits)


def stretch_dibits(x, y, cx, cy, bmi, bits, w, h):
    fixed = 8 + 16 + 8 + 16 + 16 + 8 + 8
    data = rectl(x, y, x + cx - 1, y + cy - 1) + struct.pack("<ii", x, y) + struct.pack("<iiii", 0, 0, w, h)
    data += struct.pack("<IIII", fixed, len(bmi), fixed + len(bmi), len(bits))
    data += struct.pack("<II", 0, 0x00CC0020) + struct.pack("<ii", cx, cy)
    return rec(81, data + bmi + bits)


def brush(index, color):
    return rec(39, struct.pack("<IIII", index, 0, color, 0))


def select(index):
    return rec(37, struct.pack("<I", index))


NULL_PEN = 0x80000008


def rectangle(l, t, r, b):
    return rec(43, rectl(l, t, r, b))


def bitmaps_emf():
    srccopy, patcopy = 0x00CC0020, 0x00F00021
    r = []
    bmi, bits = quadrant_dib(40, 30)
    r.append(blit(76, 10, 10, 40, 30, srccopy, bmi, bits))  # BitBlt, unscaled
    bmi, bits = quadrant_dib(8, 6)
    r.append(blit(77, 100, 10, 80, 60, srccopy, bmi, bits, (8, 6)))  # StretchBlt
    # AlphaBlend over a grey band: right half transparent
    r += [select(NULL_PEN), brush(1, 0x00808080), select(1), rectangle(0, 120, 281, 161)]
    bmi, bits = quadrant_dib(8, 6, 32, 0)
    r.append(blit(114, 10, 90, 80, 60, 0x01FF0000, bmi, bits, (8, 6)))  # AC_SRC_OVER, constant 255, AC_SRC_ALPHA
    bmi, bits = quadrant_dib(8, 6)
    r.append(stretch_dibits(100, 90, 80, 60, bmi, bits, 8, 6))
    # a blit without a bitmap paints the brush
    r += [brush(2, 0x00FF00FF), select(2)]
    r.append(blit(76, 190, 10, 80, 60, patcopy, b"", b""))
    return emf(280, 160, r, 3)


def gradient_emf():
    """EMR_GRADIENTFILL: a horizontal and a vertical rectangle."""
    def vertex(x, y, r, g, b):
        return struct.pack("<iiHHHH", x, y, r << 8, g << 8, b << 8, 0)

    def fill(vertices, meshes, mode):
        data = rectl(0, 0, 0, 0) + struct.pack("<III", len(vertices), len(meshes), mode)
        data += b"".join(vertices) + b"".join(meshes)
        return rec(118, data)

    r = [fill([vertex(10, 10, 255, 0, 0), vertex(130, 150, 0, 0, 255)], [struct.pack("<II", 0, 1)], 0),
         fill([vertex(150, 10, 0, 160, 0), vertex(270, 150, 255, 255, 0)], [struct.pack("<II", 0, 1)], 1)]
    return emf(280, 160, r, 1)


def glyphs_emf():
    """EXTTEXTOUTW with ETO_GLYPH_INDEX: "Ag" as glyphs 36 and 74 of Liberation
    Sans, and below it the same text as characters."""
    logfont = struct.pack("<iiiiiBBBBBBBB", -60, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0)
    logfont += "Liberation Sans".encode("utf-16-le").ljust(64, b"\0")
    logfont = logfont.ljust(320, b"\0")  # as a LogFontPanose
    font = rec(82, struct.pack("<I", 1) + logfont)

    def text(x, y, units, options):
        chars = len(units)
        off_string = 8 + 16 + 4 + 8 + 40
        string = b"".join(struct.pack("<H", u) for u in units)
        string += b"\0" * (-len(string) % 4)
        emrtext = struct.pack("<iiIII", x, y, chars, off_string, options) + rectl(0, 0, 0, 0)
        emrtext += struct.pack("<I", 0)  # no spacing array
        data = rectl(0, 0, 0, 0) + struct.pack("<Iff", 1, 1, 1) + emrtext
        assert 8 + len(data) == off_string
        return rec(84, data + string)

    r = [font, select(1), rec(18, struct.pack("<I", 1)), rec(24, struct.pack("<I", 0x00800000)),
         text(20, 10, [36, 74], 0x10), text(20, 90, [ord("A"), ord("g")], 0)]
    return emf(160, 160, r, 2)


def description_emf(source):
    """The records of a real-tool EMF behind a header of 88 bytes that carries a
    description (as older programs write it)."""
    size = struct.unpack_from("<I", source, 4)[0]
    records = source[size:]
    desc = "Zeichnung\0Beschreibung\0\0".encode("utf-16-le")
    header = bytearray(source[:88])
    struct.pack_into("<I", header, 4, 88 + len(desc))
    struct.pack_into("<I", header, 48, 88 + len(desc) + len(records))
    struct.pack_into("<II", header, 60, len(desc) // 2, 88)
    return bytes(header) + desc + records


def sized_emf(source, total):
    """A real-tool EMF grown to exactly `total` bytes by a comment record before its end."""
    eof = source.rfind(struct.pack("<II", 14, 20))
    pad = total - len(source)
    comment = struct.pack("<III", 70, pad, pad - 12) + b"\0" * (pad - 12)
    out = bytearray(source[:eof] + comment + source[eof:])
    struct.pack_into("<I", out, 48, len(out))
    struct.pack_into("<I", out, 52, struct.unpack_from("<I", out, 52)[0] + 1)
    assert len(out) == total
    return bytes(out)


# ---------------------------------------------------------------- WMF


def wmf_rec(function, words=b""):
    words += b"\0" * (len(words) % 2)
    return struct.pack("<IH", 3 + len(words) // 2, function) + words


def placeable_wmf(box, inch, records, objects):
    body = b"".join(records) + wmf_rec(0x0000)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, objects,
                         max(len(r) for r in records) // 2, 0)
    key = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, *box, inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", key[:20]):
        checksum ^= word
    return key + struct.pack("<H", checksum) + header + body


def slots_wmf():
    """Every record that takes an object slot, then a pen and a brush selected by
    their slot numbers: a green square with a red frame. A slot freed by
    DELETEOBJECT is taken by the next object: a blue square with the same frame."""
    pattern = b"".join(struct.pack("<H", 0xAA55 if y % 2 else 0x55AA) for y in range(8))
    bitmap16 = struct.pack("<hhhhBBI", 0, 8, 8, 2, 1, 1, 0)
    r = [
        wmf_rec(0x01F9, bitmap16 + b"\0" * 18 + pattern),  # CREATEPATTERNBRUSH -> 0
        wmf_rec(0x00F7, struct.pack("<HHBBBB", 0x300, 1, 0, 0, 0, 255)),  # CREATEPALETTE -> 1
        wmf_rec(0x06FF, struct.pack("<hhihhhhhhh", 0, 6, 0, 22, 0, 0, 0, 0, 0, 0)),  # CREATEREGION -> 2
        wmf_rec(0x02FA, struct.pack("<HhhI", 0, 4, 0, 0x000000FF)),  # CREATEPENINDIRECT red -> 3
        wmf_rec(0x02FC, struct.pack("<HIH", 0, 0x0000A000, 0)),  # CREATEBRUSHINDIRECT green -> 4
        wmf_rec(0x012D, struct.pack("<H", 3)),
        wmf_rec(0x012D, struct.pack("<H", 4)),
        wmf_rec(0x041B, struct.pack("<hhhh", 90, 90, 10, 10)),  # RECTANGLE bottom, right, top, left
        wmf_rec(0x01F0, struct.pack("<H", 0)),  # DELETEOBJECT 0
        wmf_rec(0x02FC, struct.pack("<HIH", 0, 0x00C00000, 0)),  # CREATEBRUSHINDIRECT blue -> 0
        wmf_rec(0x012D, struct.pack("<H", 0)),
        wmf_rec(0x041B, struct.pack("<hhhh", 90, 190, 10, 110)),
    ]
    return placeable_wmf((0, 0, 200, 100), 96, r, 5)


def main():
    drawing = open("../pictures/drawing.emf", "rb").read()
    files = {
        "bitmaps.emf": bitmaps_emf(),
        "gradient.emf": gradient_emf(),
        "glyphs.emf": glyphs_emf(),
        "description.emf": description_emf(drawing),
        "size65536.emf": sized_emf(drawing, 65536),
        "slots.wmf": slots_wmf(),
    }
    for name, data in files.items():
        with open(name, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
