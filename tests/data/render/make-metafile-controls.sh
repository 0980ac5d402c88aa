#!/usr/bin/env bash
# Renders the control images of the metafile fixtures with other programs
# (Debian packages inkscape, emf2svg, librsvg2-bin, imagemagick). Run from this
# folder; look at every image before committing it.
set -euo pipefail
M=../metafiles
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# Inkscape's own metafile import, the page (the metafile's frame) at a fixed width.
inkscape_png() { # file width out
  inkscape "$1" --export-type=png --export-area-page --export-width="$2" --export-background=white \
    --export-background-opacity=1 --export-filename="$T/out.png" >/dev/null 2>&1
  convert "$T/out.png" -alpha remove -alpha off -strip "PNG24:$3"
}
# libemf2svg, drawn by librsvg (used where Inkscape lacks the records).
emf2svg_png() { # file out
  emf2svg-conv -i "$1" -o "$T/out.svg"
  rsvg-convert "$T/out.svg" -o "$T/out.png"
  convert "$T/out.png" -background white -alpha remove -alpha off -strip "PNG24:$2"
}

emf2svg_png $M/bitmaps.emf metafile_bitmaps.png   # Inkscape leaves out AlphaBlend
inkscape_png ../pictures/drawing.emf 142 metafile_drawing.png
inkscape_png $M/figures.emf 240 metafile_figures.png
inkscape_png $M/dashes.emf 200 metafile_dashes.png
emf2svg_png $M/glyphs.emf metafile_glyphs.png     # Inkscape draws glyph numbers as characters
inkscape_png $M/gradient.emf 265 metafile_gradient.png
inkscape_png $M/slots.wmf 201 metafile_slots.png
inkscape_png ../pictures/rich.emf 212 metafile_rich.png
