#!/usr/bin/env bash
# Remakes main_background.jpg, dialog_background.jpg and program.ico in this
# folder. Run by hand after changing a picture; the outputs are committed, so
# the build itself needs no ImageMagick (Debian package imagemagick).
# Fixed seeds: the same ImageMagick gives the same files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The real binary, not any wrapper earlier on PATH.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

# Dark blue-grey stone with thin white cracks: the cracks are the outlines of
# blurred noise cut at its median (so about half the area lies on each side),
# roughened a little by finer noise, and faded in and out by a second cloud so
# that some regions are bare.
stone() {  # width height seed output.png
  local w=$1 h=$2 s=$3
  # Drawn square and cut to size: plasma stretched to a narrow strip streaks.
  local n=$((w > h ? w : h))
  w=$n h=$n
  "$convert" \
    \( -size "${w}x${h}" -seed "$s" plasma:fractal -colorspace gray -blur 0x0.8 -auto-level \
       +level-colors '#171d28,#3a4556' \) \
    \( -size "${w}x${h}" -seed $((s + 1)) xc: +noise Random -colorspace gray \
       \( -clone 0 -blur 0x16 -auto-level \) \( -clone 0 -blur 0x2.5 -auto-level \) -delete 0 \
       -compose blend -define compose:args=7 -composite \
       -contrast-stretch 50%x49% -threshold 50% -morphology EdgeIn Diamond \
       \( -size "${w}x${h}" -seed $((s + 2)) plasma:fractal -colorspace gray -blur 0x3 -auto-level \
          -level 25%,70% \) \
       -compose multiply -composite \) \
    -compose screen -composite -gravity northwest -crop "${1}x${2}+0+0" +repage "$4"
}

# Full chroma keeps the thin grey lines grey; quality 65 keeps each file small.
jpeg() { "$convert" "$1" -strip -sampling-factor 4:4:4 -quality 65 "$2"; }

# Main window picture: mid-grey frame line along the top and left edges and a
# line under the title strip (rows 23 and 24).
stone 318 204 7 "$work/main.png"
"$convert" "$work/main.png" -fill '#808080' \
  -draw 'rectangle 0,0 317,1' -draw 'rectangle 0,0 1,203' -draw 'rectangle 0,23 317,24' \
  "$work/main_framed.png"
jpeg "$work/main_framed.png" "$here/main_background.jpg"

stone 78 487 3 "$work/dialog.png"
jpeg "$work/dialog.png" "$here/dialog_background.jpg"

# Icon: a silver triangle with a blue outline and a blue ring, drawn without
# antialiasing so that every pixel is one of the 16 standard colours.
"$convert" -size 32x32 xc:none +antialias -fill '#C0C0C0' -stroke '#0000FF' -strokewidth 1 \
  -draw 'polygon 15.5,1.5 30.5,29.5 0.5,29.5' \
  -fill none -draw 'circle 15.5,19.5 15.5,13.5' \
  -depth 8 "rgba:$work/icon.rgba"

# ImageMagick writes a 4-bit icon only with the colours it used, so the file
# is put together here: one 32 x 32 image, 4 bits per pixel, the standard
# 16-colour VGA palette, transparent where the drawing is.
python3 - "$work/icon.rgba" "$here/program.ico" <<'EOF'
import struct, sys

VGA = [(0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
       (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
       (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
       (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)]
SIZE = 32
rgba = open(sys.argv[1], 'rb').read()
assert len(rgba) == SIZE * SIZE * 4

def nearest(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, VGA[i])))

xor_rows, and_rows = [], []
for y in reversed(range(SIZE)):  # DIB rows run bottom-up
    indices, mask = [], 0
    for x in range(SIZE):
        r, g, b, a = rgba[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4]
        opaque = a >= 128
        indices.append(nearest((r, g, b)) if opaque else 0)
        if not opaque:
            mask |= 1 << (SIZE - 1 - x)
    xor_rows.append(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2)))
    and_rows.append(struct.pack('>I', mask))  # 32 bits: already a 4-byte row
pixels = b''.join(xor_rows) + b''.join(and_rows)

palette = b''.join(bytes((b, g, r, 0)) for r, g, b in VGA)
# Height counts the XOR and AND halves together.
header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0, len(pixels), 0, 0, 16, 0)
image = header + palette + pixels
directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4,
                                                        len(image), 6 + 16)
open(sys.argv[2], 'wb').write(directory + image)
EOF
