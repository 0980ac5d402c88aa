#!/usr/bin/env python3
"""Writes the SF6 test archives' members by hand from the exchange format's
column tables (fixed columns counted from 1, texts padded with blanks,
zero-filled numbers, signed numbers with "+"/"-" in the first column,
Windows-1252, CR LF after every line, every member but the price-list
change notes sorted case-insensitively and free of duplicates).

basic/      the canonical archive (version 6.10.2): reading it and writing it
            again with the document-save options gives the same members.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def txt(s, w):
    return s[:w].ljust(w)


def num(v, w):
    s = str(abs(int(v))).rjust(w, "0")[-w:]
    return ("-" + s[1:]) if v < 0 else s


def sgn(v, w):
    s = str(abs(int(v))).rjust(w - 1, "0")[-(w - 1):]
    return ("-" if v < 0 else "+") + s


def flag(b):
    return "1" if b else "0"


def date(s):
    return s if s else " " * 8


def dm(d1, d2=None, ell=False):
    return "%02d" % d1 + ("%02d" % d2 if d2 else "  ") + ("E" if ell else " ")


def write(folder, name, lines, sort=True):
    os.makedirs(folder, exist_ok=True)
    if sort:
        seen = {}
        for line in lines:
            seen.setdefault(line.lower(), line)
        lines = sorted(seen.values(), key=str.lower)
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- Head.dat
def head(version="6.10.2", fields=("10", "20", "40", "90", "21"), descriptions=("", "", "", "Aktions-EK", "")):
    kv = [
        ("version", version), ("Software-id", ""), ("comment", "Testkatalog"),
        ("uid-manufacturer", "UID-TEST-0001"), ("uid-postedit", ""), ("Valid-from", "20240101"),
        ("Valid-until", ""), ("country", "DE"), ("language", "Deutsch"), ("manufacturer-code", "TST"),
        ("manufacturer-subcode", "01"), ("manufacturer-name", "Testhersteller"),
        ("manufacturer-subname", "Werk S\u00fcd"), ("street", "Hauptstr. 1"), ("zip-code", "12345"),
        ("city", "Musterstadt"), ("po-box-zip-code", ""), ("po-box-text", ""), ("phone", "0123 456"),
        ("fax", ""), ("phone-order", ""), ("fax-order", ""), ("mail", "info@example.invalid"), ("Url", ""),
        ("pricedefinition-cylinder", "+"), ("cylindergroup-base", "4"), ("cylindergroup-1", "6"),
        ("cylindergroup-2", "8"), ("prismgroup-1", "3"), ("prismgroup-2", "6"), ("prismgroup-3", "10"),
        ("prismgroup-4", "15"), ("prismgroup-5", "0"), ("currencydescription", "Euro"),
        ("currencydescription-decimals", "Cent"), ("pricefield-decimals", "0"),
    ]
    kv += [("pricefield-%02d" % (i + 1), fields[i]) for i in range(5)]
    kv += [("pricefield-description-%02d" % (i + 1), descriptions[i]) for i in range(5)]
    kv += [("characterset", "1"), ("printpricelist-filename-pdf", ""), ("printpricelist-filename-xfdf", "")]
    assert len(kv) == 49
    return [txt(k, 30) + v for k, v in kv]


# ---------------------------------------------------------------- lens members
def lenstype(code, name, focal, material, index, density, abbe, sort, short, hart=0, uv=False, uvkante=0):
    line = (txt(code, 6) + txt(name, 40) + date("20240101") + date(None) + num(focal, 1) + flag(False)
            + num(100, 3) + num(100, 3) + num(0, 1) + num(material, 1) + num(round(index * 10000), 5)
            + num(round(density * 100), 3) + num(round(abbe * 100), 4) + num(0, 1) + flag(False)
            + num(0, 1) + num(0, 1) + flag(False) + num(hart, 1) + num(0, 1) + flag(uv) + flag(False)
            + flag(False) + num(0, 1) + flag(False) + flag(False) + flag(False) + num(0, 1) + num(0, 1)
            + num(uvkante, 3) + num(0, 4) + num(0, 4) + flag(False) + num(0, 1) + flag(False) + num(sort, 3)
            + txt(short, 15) + " " * 4 + num(0, 1) + num(0, 1) + flag(False) + flag(False) + flag(False)
            + flag(False) + flag(False))
    assert len(line) == 143, len(line)
    return line


def lensrange(code, d, sph1, sph2, cyl1, cyl2, prism=0, add1=0, add2=0, time=0, bonus=True, step=4):
    line = (txt(code, 6) + d + sgn(sph1 * 100, 5) + sgn(sph2 * 100, 5) + num(cyl1 * 100, 4)
            + num(cyl2 * 100, 4) + num(0, 3) + num(100, 3) + num(prism * 100, 4) + num(add1 * 100, 4)
            + num(add2 * 100, 4) + num(step, 1) + " " * 30 + flag(False) + date(None) + date(None)
            + flag(False) + num(time, 3) + " " + flag(bonus) + flag(False) + flag(True) + num(0, 3)
            + "00  " + num(0, 2) + num(step, 1) + num(step, 1) + num(0, 2))
    assert len(line) == 116, len(line)
    return line


def basecurve(code, d, sph1, sph2, cyl1, cyl2, curve):
    line = (txt(code, 6) + d + sgn(sph1 * 100, 5) + sgn(sph2 * 100, 5) + num(cyl1 * 100, 4)
            + num(cyl2 * 100, 4) + num(0, 3) + num(100, 3) + num(curve * 100, 4) + "00  " + num(0, 2))
    assert len(line) == 45, len(line)
    return line


def lensgeo_progressive(code, d):
    line = (txt(code, 6) + d + sgn(-400, 5) + sgn(400, 5) + num(0, 4) + num(0, 4) + num(0, 1)
            + sgn(400, 5) + sgn(0, 5) + sgn(0, 5) + sgn(0, 5) + sgn(0, 5) + num(0, 4) + num(0, 4)
            + num(0, 4) + num(0, 4) + num(0, 4) + num(400, 4) + num(1, 1) + num(1800, 4) + num(1400, 4)
            + num(300, 4) + num(200, 4) + num(0, 2) + num(0, 5) + num(0, 4))
    assert len(line) == 107, len(line)
    return line


def lensprice(code, d, sph, cyl, rng, prices):
    line = txt(code, 6) + d + num(sph, 2) + num(cyl, 2) + num(rng, 3)
    line += "".join(num(round(p * 100), 7) if p is not None else " " * 7 for p in prices)
    return line.rstrip()


# ---------------------------------------------------------------- coating members
def options(code, name, materials, et, farbe, hart, clean, bonus, sph1, sph2, dm1, dm2, sort, short, group,
            online=False):
    line = (txt(code, 6) + txt(name, 40) + date("20240101") + date(None) + num(0, 1) + materials
            + num(et, 1) + num(farbe, 1) + flag(False) + num(hart, 1) + num(clean, 1) + flag(False)
            + flag(False) + num(0, 1) + num(0, 1) + num(0, 1) + flag(False) + flag(False) + num(0, 1)
            + flag(False) + flag(False) + flag(False) + flag(False) + flag(False) + flag(False) + flag(False)
            + num(bonus, 1) + flag(False) + num(0, 1) + num(0, 1) + num(0, 3) + num(0, 4) + num(0, 4)
            + sgn(sph1 * 100, 5) + sgn(sph2 * 100, 5) + num(dm1, 2) + num(dm2, 2) + num(sort, 3)
            + txt(short, 15) + num(0, 1) + flag(online) + flag(False) + flag(False) + flag(False)
            + txt(group, 40) + num(0, 1) + flag(False) + flag(False))
    assert len(line) == 182, len(line)
    return line


def optionscolor(color, coating, name, top, bottom, rgb):
    line = (txt(color, 3) + txt(coating, 6) + txt(name, 40) + num(top, 2) + num(bottom, 2)
            + "".join(num(c, 3) for c in rgb * 3) + num(0, 1) + num(0, 1) + num(0, 3) + num(0, 4) + num(0, 4))
    assert len(line) == 93, len(line)
    return line


def optionsprice(coating, lens, st, em, materials, prices):
    line = txt(coating, 6) + txt(lens, 6) + num(st, 1) + num(em, 1) + materials
    line += "".join(num(round(p * 100), 7) if p is not None else " " * 7 for p in prices)
    return line.rstrip()


def combination(lens, deliverable, c1, c2, c3, color):
    line = txt(lens, 6) + num(deliverable, 1) + txt(c1, 6) + txt(c2, 6) + txt(c3, 6) + txt(color, 3)
    assert len(line) == 28, len(line)
    return line


def information(product, code, kind, row, text):
    return (str(product) + txt(code, 6) + num(kind, 2) + num(row, 3) + text[:250]).rstrip()


def orderoption(product, code, index, prio):
    return str(product) + txt(code, 6) + num(index, 4) + num(prio, 1)


def orderoptionrange(product, code, index, lo, hi, step):
    return (str(product) + txt(code, 6) + num(index, 4) + sgn(round(lo * 100), 8) + sgn(round(hi * 100), 8)
            + sgn(round(step * 100), 8))


# The prism and cylinder surcharges every catalogue has; their price rows
# are written with price 0 for every material.
SURCHARGES = ["P1", "P2", "P3", "P4", "P5", "P6", "Z1", "Z2", "Z3"]

SF6_INDEXES = [0, 10, 11, 20, 21, 2000, 2001, 22, 23, 25, 26, 30, 31, 32, 40, 42, 43, 2010, 2011, 44, 50, 51,
               52, 53, 65, 70, 71, 72, 74, 75, 80, 81, 83, 85, 100, 103, 110, 111, 112, 113, 120, 121, 130, 140,
               141, 142, 145, 146, 147, 160, 198, 2020, 2025, 2030, 2031, 199, 200, 201, 202, 203, 204, 205,
               208, 212, 213, 215, 216, 217, 218, 219, 221, 222, 223, 230, 240, 250, 251, 260, 261, 270, 280,
               290, 291, 292, 300, 310, 311, 312, 313, 320, 330] + list(range(900, 950))


def optionnames(names):
    assert len(SF6_INDEXES) == 141
    return [num(i, 4) + txt(names.get(i, ("", ""))[0], 15) + txt(names.get(i, ("", ""))[1], 40)
            for i in SF6_INDEXES]


# ---------------------------------------------------------------- the canonical archive
def basic(folder):
    write(folder, "Head.dat", head())
    write(folder, "LensType.Dat", [
        lenstype("GL1001", "Einst\u00e4rken 1.5 Kunststoff", 0, 2, 1.5, 1.32, 58, 0, "EST 1.5", hart=2, uv=True,
                 uvkante=400),
        lenstype("GL2002", "Gleitsicht 1.6 Kunststoff", 3, 2, 1.6, 1.30, 42, 1, "GLS 1.6", hart=1),
    ])
    write(folder, "LensRange.Dat", [
        lensrange("GL1001", dm(65), -6, 4, 0, 2),
        lensrange("GL1001", dm(70), -4, 4, 0, 2),
        lensrange("GL2002", dm(65), -6, 6, 0, 4, prism=2, add1=0.75, add2=3.5, time=10, bonus=False),
    ])
    write(folder, "BaseCurve.Dat", [
        basecurve("GL2002", dm(65), -6, 0, 0, 4, 6),
        basecurve("GL2002", dm(65), 0.25, 6, 0, 4, 4),
    ])
    write(folder, "LensGeo.Dat", [lensgeo_progressive("GL2002", dm(65))])
    prices = []
    for sph, base in ((1, 10), (2, 12)):
        for cyl in (0, 1):
            for d in (65, 70):
                p = base + cyl * 5 + (d - 65) / 5
                prices.append(lensprice("GL1001", dm(d), sph, cyl, 0, [p, p * 2, p * 0.8, p * 0.5, p * 2.1]))
    write(folder, "LensPrice.Dat", prices)
    write(folder, "Options.Dat", [
        options("AR0001", "Super-Entspiegelung", "1111", 8, 0, 1, 1, 1, -10, 8, 50, 80, 1, "Super-ET",
                "Entspiegelung", online=True),
        options("TI0001", "T\u00f6nung braun", "0100", 0, 2, 0, 0, 0, -10, 8, 50, 80, 2, "Braun",
                "Farbe"),
    ])
    write(folder, "OptionsColor.Dat", [optionscolor("BR1", "TI0001", "Braun 75%", 75, 75, (120, 80, 40))])
    write(folder, "OptionsPrice.Dat", [
        optionsprice("AR0001", "", 0, 0, "1111", [25, 49, 12.5, 50, 2]),
        optionsprice("AR0001", "GL2002", 0, 0, "1111", [30, 59, 15, 60, 2]),
        optionsprice("TI0001", "", 0, 0, "0100", [12, 24, 6, 30, 1]),
    ] + [optionsprice(code, "", 0, 0, "1111", [0, 0, 0, 0, 0]) for code in SURCHARGES])
    write(folder, "Combination.Dat", [
        combination("GL1001", 1, "AR0001", "", "", ""),
        combination("GL1001", 1, "TI0001", "", "", "BR1"),
        combination("GL2002", 2, "******", "******", "******", "***"),
    ])
    write(folder, "Information.Dat", [
        information(0, "GL1001", 2, 1, "Technische Beschreibung"),
        information(0, "GL1001", 2, 2, "Zeile 2: Umlaute \u00e4\u00f6\u00fc und \u20ac"),
        information(1, "AR0001", 3, 1, "Marketing Text"),
    ])
    write(folder, "OrderOptions.Dat", [
        orderoption(0, "GL1001", 20, 1),
        orderoption(0, "GL2002", 42, 5),
        orderoption(1, "AR0001", 900, 8),
    ])
    write(folder, "Productgroup.Dat", ["0GL1001Standard", "0GL2002Premium", "1TI0001Standard"])
    write(folder, "CodeSubstitution.Dat", [
        "0" + txt("GL0999", 6) + "1" + txt("GL1001", 6) + " " * 12,
        "1" + txt("AR0000", 6) + "2" + txt("AR0001", 6) + " " * 12,
        "2" + txt("BR0", 6) + "1" + txt("BR1", 6) + " " * 12,
    ])
    write(folder, "OrderOptionsNames.Dat", optionnames({20: ("PD", "Pupillendistanz"), 900: ("Gravur", "")}))
    write(folder, "OrderOptionsRange.Dat", [orderoptionrange(0, "GL2002", 42, 4, 9, 0.25)])
    write(folder, "Pricelistchanges.Dat", ["Neue Preise ab 01.01.2024", "Neu: Gleitsicht 1.6",
                                           "Neue Preise ab 01.01.2024"], sort=False)


if __name__ == "__main__":
    basic(os.path.join(HERE, "basic"))
