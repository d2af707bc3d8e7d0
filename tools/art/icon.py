"""Vellmoor's application icon: a watchtower on the moor under a crescent moon,
on a heraldic shield.

The shapes are written once and drawn twice: as the scalable SVG and, with
Pillow at four times the size and scaled down for smooth edges, as the PNG
sizes the desktop asks for. Run with Debian's python3 (python3-pil):

    /usr/bin/python3 tools/art/icon.py packaging/icons
"""
import os
import sys
from PIL import Image, ImageDraw

VIEW = 256  # the shapes are in a 256 x 256 frame
SIZES = (48, 128, 256)

NIGHT = "#1f2a44"
MOOR = "#3d5a3a"
FAR_MOOR = "#55744a"
STONE = "#b9ad97"
STONE_DARK = "#8c806c"
GOLD = "#c9a354"
INK = "#2b1e16"
LIGHT = "#f4d27a"

# The shield: a flat top and a point at the bottom.
SHIELD = [(28, 20), (228, 20), (228, 120), (214, 176), (176, 216), (128, 240),
          (80, 216), (42, 176), (28, 120)]

# Each shape: (kind, points or circle, fill). Drawn in order, clipped to the shield.
SHAPES = [
    ("polygon", SHIELD, NIGHT),
    ("circle", (178, 64, 24), LIGHT),           # the moon ...
    ("circle", (190, 56, 22), NIGHT),           # ... cut to a crescent
    ("polygon", [(28, 168), (80, 146), (140, 160), (228, 138), (228, 240), (28, 240)], FAR_MOOR),
    ("polygon", [(28, 196), (100, 176), (170, 190), (228, 172), (228, 240), (28, 240)], MOOR),
    # the tower: body, then battlements, then the lit window and the door
    ("polygon", [(92, 82), (148, 82), (152, 196), (88, 196)], STONE),
    ("polygon", [(128, 82), (148, 82), (152, 196), (130, 196)], STONE_DARK),
    ("polygon", [(84, 62), (96, 62), (96, 72), (108, 72), (108, 62), (120, 62), (120, 72),
                 (132, 72), (132, 62), (144, 62), (144, 72), (156, 72), (156, 62), (156, 86),
                 (84, 86)], STONE),
    ("polygon", [(112, 104), (128, 104), (128, 130), (112, 130)], LIGHT),
    ("polygon", [(108, 196), (108, 172), (120, 162), (132, 172), (132, 196)], INK),
]
OUTLINE_WIDTH = 10  # the gold rim of the shield


def svg():
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{VIEW}" height="{VIEW}" '
           f'viewBox="0 0 {VIEW} {VIEW}">',
           '  <title>Vellmoor</title>',
           '  <defs><clipPath id="shield"><polygon points="%s"/></clipPath></defs>' % points(SHIELD),
           '  <g clip-path="url(#shield)">']
    for kind, shape, fill in SHAPES:
        if kind == "polygon":
            out.append(f'    <polygon points="{points(shape)}" fill="{fill}"/>')
        else:
            x, y, r = shape
            out.append(f'    <circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>')
    out.append('  </g>')
    out.append(f'  <polygon points="{points(SHIELD)}" fill="none" stroke="{GOLD}" '
               f'stroke-width="{OUTLINE_WIDTH}" stroke-linejoin="round"/>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def points(shape):
    return " ".join(f"{x},{y}" for x, y in shape)


def png(size):
    scale = size * 4 / VIEW
    big = size * 4

    def at(shape):
        return [(x * scale, y * scale) for x, y in shape]

    art = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(art)
    for kind, shape, fill in SHAPES:
        if kind == "polygon":
            draw.polygon(at(shape), fill=fill)
        else:
            x, y, r = shape
            draw.ellipse([(x - r) * scale, (y - r) * scale, (x + r) * scale, (y + r) * scale], fill=fill)
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).polygon(at(SHIELD), fill=255)
    icon = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    icon.paste(art, (0, 0), mask)
    rim = ImageDraw.Draw(icon)
    width = round(OUTLINE_WIDTH * scale)
    rim.line(at(SHIELD + SHIELD[:1]), fill=GOLD, width=width, joint="curve")
    for x, y in at(SHIELD):  # round joins, as in the SVG
        rim.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2], fill=GOLD)
    return icon.resize((size, size), Image.LANCZOS)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "packaging/icons"
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "vellmoor.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        png(size).save(os.path.join(folder, f"vellmoor-{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
