#!/bin/sh
# Compiler launcher of the precompiled headers: compiles one, then writes
# beside it (<pch>.sum) the checksum that ccache hashes in its place
# (pch_external_checksum). The header itself holds the paths of the checkout,
# the checksum only the command without them and the content of every header
# the compiler read, so checkouts in other folders share cached compilations.
# Usage: pch_checksum.sh SOURCE_DIR BINARY_DIR COMPILER ARGUMENTS...
source_dir="$1"
binary_dir="$2"
shift 2
"$@" || exit $?
out=""
depfile=""
previous=""
for arg in "$@"; do
  case "$previous" in
    -o) out="$arg" ;;
    -MF) depfile="$arg" ;;
  esac
  previous="$arg"
done
[ -n "$out" ] && [ -f "$depfile" ] || exit 0
{
  printf '%s\n' "$@" | sed -e "s|$binary_dir||g" -e "s|$source_dir||g"
  # the depfile: "target: header header \" lines; every header's content
  sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | grep -v '^$' | while read -r header; do
    cat "$header"
  done
} | sha256sum > "$out.sum.tmp" && mv "$out.sum.tmp" "$out.sum"
