"""Small painting toolkit shared by Vellmoor's picture scripts.

Everything is drawn from code with Pillow and NumPy: gradients, soft noise for
paper and stone, shapes with a hand-inked outline, and text in EB Garamond.
"""
import os
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = os.environ.get("VELLMOOR_FONT_DIR", "/usr/share/fonts/opentype/ebgaramond")
INK = (43, 30, 22)
GOLD = (201, 163, 84)
PARCHMENT = (236, 221, 184)


def font(size, bold=False):
    name = "EBGaramond12-Bold.otf" if bold else "EBGaramond12-Regular.otf"
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def noise(w, h, cells, seed):
    """Smooth value noise in 0..1, `cells` blobs across the width."""
    rng = np.random.default_rng(seed)
    cw = max(2, cells)
    ch = max(2, int(cells * h / w) + 1)
    small = Image.fromarray((rng.random((ch, cw)) * 255).astype(np.uint8))
    big = small.resize((w, h), Image.BICUBIC)
    return np.asarray(big, dtype=np.float32) / 255.0


def grain(w, h, seed, amount=0.06):
    """Paper grain: several octaves of noise, centred on 0."""
    g = np.zeros((h, w), np.float32)
    for i, cells in enumerate((6, 24, 96)):
        g += noise(w, h, cells, seed + i) / (i + 1)
    g = g / 1.83 - 0.5
    return g * 2 * amount


def vgradient(w, h, stops):
    """Vertical gradient; stops = [(0..1, (r,g,b)), ...]."""
    ys = np.linspace(0, 1, h)
    out = np.zeros((h, w, 3), np.float32)
    for c in range(3):
        col = np.interp(ys, [s[0] for s in stops], [s[1][c] for s in stops])
        out[:, :, c] = col[:, None]
    return out


def hgradient(w, h, stops):
    xs = np.linspace(0, 1, w)
    out = np.zeros((h, w, 3), np.float32)
    for c in range(3):
        col = np.interp(xs, [s[0] for s in stops], [s[1][c] for s in stops])
        out[:, :, c] = col[None, :]
    return out


def to_image(arr):
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8))


def textured(img, seed, amount=0.06):
    """Multiply an RGB image by paper grain."""
    a = np.asarray(img.convert("RGB"), np.float32)
    g = grain(img.width, img.height, seed, amount)
    out = to_image(a * (1 + g[:, :, None]))
    if img.mode == "RGBA":
        out.putalpha(img.getchannel("A"))
    return out


def vignette(img, strength=0.45):
    w, h = img.size
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt(((x - w / 2) / (w / 2)) ** 2 + ((y - h / 2) / (h / 2)) ** 2)
    f = 1 - strength * np.clip(d - 0.35, 0, 1) ** 1.5
    a = np.asarray(img.convert("RGB"), np.float32) * f[:, :, None]
    return to_image(a)


def shadowed(base, shape_fn, offset=(6, 8), blur=10, alpha=110):
    """Draw a soft shadow of shape_fn(draw, fill) then the shape itself."""
    sh = Image.new("L", base.size, 0)
    shape_fn(ImageDraw.Draw(sh), 255)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    dark = Image.new("RGBA", base.size, (20, 12, 8, 0))
    dark.putalpha(sh.point(lambda v: v * alpha // 255))
    moved = Image.new("RGBA", base.size, (0, 0, 0, 0))
    moved.paste(dark, offset)
    base.alpha_composite(moved)


def text_center(draw, box, text, size, fill=INK, bold=True, shadow=None):
    """Write text centred in box, shrinking the font until it fits."""
    l, t, r, b = box
    while size > 10:
        f = font(size, bold)
        x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=f)
        if x1 - x0 <= (r - l) * 0.9 and y1 - y0 <= (b - t) * 0.8:
            break
        size -= 2
    x = (l + r) / 2 - (x1 + x0) / 2
    y = (t + b) / 2 - (y1 + y0) / 2
    if shadow:
        draw.text((x + 2, y + 3), text, font=f, fill=shadow)
    draw.text((x, y), text, font=f, fill=fill)


def plaque(img, box, label, seed=0, style="wood"):
    """A carved board or parchment label with a gold inlay, for buttons."""
    l, t, r, b = [int(round(v)) for v in box]
    w, h = r - l, b - t
    rad = max(8, h // 5)
    shadowed(img, lambda d, f: d.rounded_rectangle((l, t, r, b), rad, fill=f), (5, 7), 9, 140)
    if style == "wood":
        base = hgradient(w, h, [(0, (92, 58, 34)), (0.5, (118, 76, 44)), (1, (86, 54, 31))])
        streak = noise(w, h, 3, seed)[:, :] * 0.25 + noise(w * 4, h, 40, seed + 7)[:, ::4] * 0.2
        base *= (0.85 + streak)[:, :, None]
        face = to_image(base)
        fg, sh = (246, 228, 190), (40, 24, 12)
    else:
        base = vgradient(w, h, [(0, (240, 226, 192)), (1, (222, 202, 160))])
        face = textured(to_image(base), seed, 0.05)
        fg, sh = INK, None
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), rad, fill=255)
    img.paste(face, (l, t), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((l, t, r, b), rad, outline=(36, 22, 12), width=3)
    inset = max(5, h // 12)
    d.rounded_rectangle((l + inset, t + inset, r - inset, b - inset), max(4, rad - inset),
                        outline=GOLD, width=2)
    text_center(d, (l + inset, t + inset, r - inset, b - inset), label, int(h * 0.5), fg, True, sh)


def read_buttons(path, W=1920, H=1080):
    """Records of six lines: left, top, right, bottom, target, label."""
    with open(path, encoding="ascii") as fh:
        lines = fh.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = []
    for i in range(0, len(lines), 6):
        l, t, r, b = (float(v) for v in lines[i:i + 4])
        out.append({"box": (l * W, t * H, r * W, b * H), "target": lines[i + 4],
                    "label": lines[i + 5] if i + 5 < len(lines) else lines[i + 4]})
    return out
