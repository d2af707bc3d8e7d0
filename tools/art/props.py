"""Small pictures: the coin, the cog, the action panel and the die faces."""
import math
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import GOLD, INK, font, grain, noise, textured, to_image, vgradient


def coin(path):
    """Drawn into a 190 x 120 box at the bottom right: a small stack and a coin."""
    W, H = 380, 240
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx, cy, r = 200, 118, 96
    for k in range(4, 0, -1):  # a short stack behind the front coin
        y = cy + 14 * k
        d.ellipse((cx - r + 40, y - 40, cx + r + 40, y + 40), fill=(150, 110, 40), outline=INK, width=3)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(212, 168, 62), outline=INK, width=4)
    d.ellipse((cx - r + 12, cy - r + 12, cx + r - 12, cy + r - 12), outline=(150, 110, 36), width=4)
    d.ellipse((cx - r + 20, cy - r + 16, cx + r - 30, cy + r - 40), fill=(236, 200, 104))
    f = font(110, True)
    d.text((cx, cy + 4), "V", font=f, fill=(138, 98, 30), anchor="mm")
    d.arc((cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8), 200, 260, fill=(255, 240, 190), width=6)
    img.save(path, optimize=True)


def cog(path):
    S = 128
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = 58 if (i % 4) in (0, 1) else 44
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    d.polygon(pts, fill=(176, 146, 88), outline=INK, width=3)
    d.ellipse((c - 36, c - 36, c + 36, c + 36), fill=(196, 166, 102), outline=INK, width=3)
    d.ellipse((c - 15, c - 15, c + 15, c + 15), fill=(60, 44, 30), outline=INK, width=3)
    img.save(path, optimize=True)


def action_panel(path):
    """Parchment sheet stretched into three fifths of the screen."""
    W, H = 1152, 810
    base = vgradient(W, H, [(0, (242, 229, 196)), (1, (228, 210, 168))])
    stains = noise(W, H, 5, 3) * 0.6 + noise(W, H, 14, 4) * 0.4
    base *= (0.94 + 0.08 * stains)[:, :, None]
    img = textured(to_image(base), 17, 0.05).convert("RGBA")
    # darker, slightly ragged edges
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    edge = np.minimum(np.minimum(x, W - 1 - x), np.minimum(y, H - 1 - y))
    rag = 18 + 10 * noise(W, H, 60, 9)
    burn = np.clip(1 - (edge - rag) / 60, 0, 1)
    a = np.asarray(img, np.float32)
    a[:, :, :3] *= (1 - 0.35 * burn)[:, :, None]
    a[:, :, 3] = np.where(edge < rag * 0.5, 0, 255)
    img = Image.fromarray(a.astype(np.uint8), "RGBA")
    d = ImageDraw.Draw(img)
    d.rectangle((48, 44, W - 48, H - 44), outline=(150, 118, 70), width=2)
    d.rectangle((56, 52, W - 56, H - 52), outline=(150, 118, 70), width=1)
    for cx, cy in ((48, 44), (W - 48, 44), (48, H - 44), (W - 48, H - 44)):
        d.ellipse((cx - 9, cy - 9, cx + 9, cy + 9), fill=(150, 118, 70))
    img.save(path, optimize=True)


PIPS = {1: [(0.5, 0.5)], 2: [(0.28, 0.28), (0.72, 0.72)], 3: [(0.27, 0.27), (0.5, 0.5), (0.73, 0.73)],
        4: [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)],
        5: [(0.27, 0.27), (0.73, 0.27), (0.5, 0.5), (0.27, 0.73), (0.73, 0.73)],
        6: [(0.28, 0.25), (0.72, 0.25), (0.28, 0.5), (0.72, 0.5), (0.28, 0.75), (0.72, 0.75)]}


def dice(folder):
    S = 256
    for face, pips in PIPS.items():
        img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((6, 6, S - 6, S - 6), 44, fill=(120, 100, 76))
        d.rounded_rectangle((6, 2, S - 10, S - 12), 44, fill=(244, 236, 214), outline=INK, width=5)
        d.rounded_rectangle((22, 16, S - 40, S - 60), 34, fill=(252, 247, 232))
        for px, py in pips:
            x, y = px * (S - 16), py * (S - 16)
            r = 24 if face == 1 else 20
            d.ellipse((x - r, y - r, x + r, y + r), fill=(150, 32, 28) if face == 1 else INK)
        img.save(f"{folder}/Dice{face}.png", optimize=True)
