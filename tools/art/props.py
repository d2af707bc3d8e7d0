"""Small pictures: the coin, the cog, the action panel and the die faces."""
import math
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import GOLD, INK, font, grain, noise, shadowed, textured, to_image, vgradient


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


def parchment_sheet(W, H, seed):
    """A parchment sheet with darker, slightly ragged edges and a ruled border."""
    base = vgradient(W, H, [(0, (242, 229, 196)), (1, (228, 210, 168))])
    stains = noise(W, H, 5, seed) * 0.6 + noise(W, H, 14, seed + 1) * 0.4
    base *= (0.94 + 0.08 * stains)[:, :, None]
    img = textured(to_image(base), seed + 14, 0.05).convert("RGBA")
    # darker, slightly ragged edges
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    edge = np.minimum(np.minimum(x, W - 1 - x), np.minimum(y, H - 1 - y))
    rag = 18 + 10 * noise(W, H, 60, seed + 6)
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
    return img


def action_panel(path):
    """Parchment sheet stretched into three fifths of the screen."""
    parchment_sheet(1152, 810, 3).save(path, optimize=True)


def history_panel(path):
    """The sheet the dialogue history is written on, over four fifths of the screen's
    width and most of its height; the game writes the lines in black inside the border."""
    parchment_sheet(1536, 930, 41).save(path, optimize=True)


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


def clock_plaque(path):
    """The plaque the town's clock writes the day and the hour on: a pale sheet in a
    thin wooden frame, light enough for dark text, clear around its rounded corners."""
    W, H = 420, 150
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    shadowed(img, lambda d, fill: d.rounded_rectangle((6, 6, W - 8, H - 8), 18, fill=fill), (4, 5), 5, 120)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((6, 6, W - 8, H - 8), 18, fill=(110, 70, 40), outline=INK, width=3)
    sheet = vgradient(W - 36, H - 36, [(0, (246, 236, 208)), (1, (234, 220, 184))])
    sheet *= (0.96 + 0.05 * noise(W - 36, H - 36, 8, 12))[:, :, None]
    img.paste(to_image(sheet), (18, 18))
    d.rounded_rectangle((18, 18, W - 20, H - 20), 8, outline=GOLD, width=2)
    for cx in (30, W - 32):
        for cy in (30, H - 32):
            d.ellipse((cx - 5, cy - 5, cx + 5, cy + 5), fill=GOLD, outline=INK)
    img.save(path, optimize=True)


def menu_plate(path):
    """The plate beside menu buttons that the game writes on: what a save slot holds,
    whether the music plays and how loud. A pale slip pinned to the board, dark text
    on it stays readable; stretched to the button's height and 3/10 of the screen."""
    W, H = 600, 100
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    shadowed(img, lambda d, fill: d.rounded_rectangle((4, 4, W - 8, H - 8), 10, fill=fill), (4, 5), 5, 110)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((4, 4, W - 8, H - 8), 10, fill=(120, 84, 50), outline=INK, width=2)
    sheet = vgradient(W - 24, H - 24, [(0, (248, 240, 216)), (1, (236, 224, 192))])
    sheet *= (0.97 + 0.04 * noise(W - 24, H - 24, 8, 23))[:, :, None]
    img.paste(to_image(sheet), (12, 12))
    d.rounded_rectangle((12, 12, W - 16, H - 16), 6, outline=GOLD, width=1)
    img.save(path, optimize=True)


def paper_screen(seed, border=True, band=None):
    """A whole screen of pale parchment for text in black. `band` is a left edge from
    which the screen stays plain (where a portrait is drawn over it)."""
    W, H = 1920, 1080
    base = vgradient(W, H, [(0, (246, 238, 216)), (1, (238, 226, 196))])
    stains = noise(W, H, 5, seed) * 0.6 + noise(W, H, 16, seed + 1) * 0.4
    base *= (0.96 + 0.05 * stains)[:, :, None]
    img = textured(to_image(base), seed + 2, 0.035).convert("RGB")
    if border:
        d = ImageDraw.Draw(img)
        right = (band - 30) if band else W - 40
        d.rectangle((40, 36, right, H - 36), outline=(176, 146, 96), width=3)
        d.rectangle((50, 46, right - 10, H - 46), outline=(176, 146, 96), width=1)
        for cx, cy in ((40, 36), (right, 36), (40, H - 36), (right, H - 36)):
            d.ellipse((cx - 8, cy - 8, cx + 8, cy + 8), fill=(176, 146, 96))
    return img


def dialogue_background(path):
    """Behind every dialogue: parchment, framed left of the portrait band (the right
    720 pixels, where the speaker's portrait is drawn), which stays plain paper."""
    paper_screen(31, True, band=1200).save(path, quality=90)


def credits_background(path):
    """Behind the credits roll: parchment with the moor's skyline faint at its foot."""
    img = paper_screen(37, True)
    W, H = img.size
    d = ImageDraw.Draw(img)
    xs = np.arange(60, W - 60, 4)
    hills = [(int(x), int(H - 150 - 40 * noise(W, 1, 6, 8)[0][x] - 18 * np.sin(x / 170))) for x in xs]
    d.line(hills, fill=(206, 186, 150), width=3)
    for x, w, h in ((360, 60, 90), (420, 40, 150), (900, 120, 70), (1300, 70, 110)):  # roofs and a spire
        y = H - 150 - 30
        d.polygon([(x, y), (x + w / 2, y - h), (x + w, y)], outline=(206, 186, 150), width=3)
    img.save(path, quality=90)
