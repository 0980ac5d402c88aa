#!/usr/bin/env python3
"""Checks a written SF6 archive with Python's own zip reader and Windows-1252
codec: prints one line per member in archive order ("<name> <method>"),
writes each member's bytes into the output folder, and fails when a member
has a byte-order mark, a line not ended by CR LF, or bytes Windows-1252 does
not define."""
import os
import sys
import zipfile

archive, outdir = sys.argv[1], sys.argv[2]
os.makedirs(outdir, exist_ok=True)
with zipfile.ZipFile(archive) as z:
    for info in z.infolist():
        data = z.read(info)
        if data.startswith(b"\xef\xbb\xbf") or data.startswith(b"\xff\xfe") or data.startswith(b"\xfe\xff"):
            sys.exit("byte-order mark in " + info.filename)
        text = data.decode("cp1252")
        if text and not text.endswith("\r\n"):
            sys.exit("last line without CR LF in " + info.filename)
        if text.replace("\r\n", "").count("\r") or text.replace("\r\n", "").count("\n"):
            sys.exit("line end other than CR LF in " + info.filename)
        with open(os.path.join(outdir, info.filename), "wb") as f:
            f.write(data)
        print(info.filename, info.compress_type)
