"""The town as each ending leaves it: one layer per ending (data/txts/TownLayers.txt
draws it once the ending's flag is set), 1920 x 720 like Town.png and laid over it."""
import os
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import GOLD, INK, text_center

W, H = 1920, 720
DUKE_BLUE, DUKE_GOLD = (40, 62, 130), GOLD
GALLOWS = (1200, 610)  # on the open ground between the hall and the tavern


def blank():
    return Image.new("RGBA", (W, H), (0, 0, 0, 0))


def banner(d, x, top, length, colour, device=None):
    """A long banner hanging from a pole, its tail cut in a swallowtail."""
    d.line((x - 30, top, x + 30, top), fill=(90, 60, 36), width=5)
    w = 44
    d.polygon([(x - w / 2, top), (x + w / 2, top), (x + w / 2, top + length), (x, top + length - 18),
               (x - w / 2, top + length)], fill=colour, outline=INK)
    if device:
        device(d, x, top + length * 0.4)


def seal(d, x, y, r=12):
    d.ellipse((x - r, y - r, x + r, y + r), fill=DUKE_GOLD, outline=INK, width=2)
    d.line((x - r / 2, y, x + r / 2, y), fill=INK, width=2)
    d.line((x, y - r / 2, x, y + r / 2), fill=INK, width=2)


def bunting(d, a, b, colours, sag=40):
    (x0, y0), (x1, y1) = a, b
    pts = [(x0 + (x1 - x0) * s, y0 + (y1 - y0) * s + sag * np.sin(np.pi * s)) for s in np.linspace(0, 1, 22)]
    d.line(pts, fill=INK, width=2)
    for k, (px, py) in enumerate(pts[1:-1]):
        d.polygon([(px - 8, py), (px + 8, py), (px, py + 18)], fill=colours[k % len(colours)], outline=INK)


def thrives(path, boxes):
    """The charter confirmed: the Duke's banners on the hall, gold bunting, a sealed charter."""
    img = blank()
    d = ImageDraw.Draw(img)
    l, t, r, b = boxes["TownHall"]
    for x in (l + 40, r - 40):
        banner(d, x, t + 20, 150, DUKE_BLUE, seal)
    colours = [DUKE_GOLD, DUKE_BLUE, (240, 226, 200)]
    bunting(d, (boxes["Church"][2] - 10, boxes["Church"][1] + 120), (l + 10, t + 40), colours)
    bunting(d, (r - 10, t + 40), (boxes["Tavern"][0] + 20, boxes["Tavern"][1] + 80), colours)
    cx, cy = (l + r) / 2, b - 60  # the charter nailed up by the hall door
    d.rectangle((cx - 40, cy - 56, cx + 40, cy), fill=(240, 228, 196), outline=INK, width=2)
    text_center(d, (cx - 40, cy - 54, cx + 40, cy - 30), "CHARTER", 13, INK, True)
    seal(d, cx, cy - 14, 10)
    img.save(path, optimize=True)


def fear(path, boxes):
    """Ruled by fear: a gallows and the stocks in the square, black pennants, nobody about."""
    img = blank()
    d = ImageDraw.Draw(img)
    x, y = GALLOWS
    d.rectangle((x - 70, y - 170, x - 60, y), fill=(70, 50, 34), outline=INK)  # the gallows
    d.rectangle((x - 70, y - 170, x + 20, y - 160), fill=(70, 50, 34), outline=INK)
    d.line((x - 60, y - 130, x - 30, y - 160), fill=(70, 50, 34), width=6)
    d.line((x + 10, y - 160, x + 10, y - 110), fill=(150, 130, 96), width=2)
    d.ellipse((x, y - 112, x + 20, y - 92), outline=(150, 130, 96), width=2)
    d.rectangle((x + 60, y - 46, x + 170, y - 26), fill=(96, 66, 42), outline=INK, width=2)  # the stocks
    for k in range(3):
        cx = x + 80 + k * 35
        d.ellipse((cx - 6, y - 42, cx + 6, y - 30), fill=INK)
    for px in (x + 70, x + 160):
        d.rectangle((px - 4, y - 26, px + 4, y), fill=(80, 56, 36), outline=INK)
    for name in ("TownHall", "Barracks"):
        l, t, r, _ = boxes[name]
        for bx in np.linspace(l + 30, r - 30, 3):
            banner(d, bx, t + 10, 90, (26, 24, 28))
    shade = blank()
    ImageDraw.Draw(shade).rectangle((0, 0, W, H), fill=(30, 30, 40, 40))
    img = Image.alpha_composite(shade, img)
    img.save(path, optimize=True)


def smugglers(path, boxes):
    """Sold to the smugglers: green lanterns along the walls, brandy barrels by the gate."""
    glow = blank()
    g = ImageDraw.Draw(glow)
    posts = [(boxes["Barracks"][0] + k * 60, boxes["Barracks"][1] + 20) for k in range(4)]
    posts += [(boxes["Tavern"][0] + 30 + k * 80, boxes["Tavern"][1] + 40) for k in range(4)]
    posts += [(300 + k * 140, 640) for k in range(5)]
    for x, y in posts:
        g.ellipse((x - 30, y - 30, x + 30, y + 30), fill=(90, 220, 120, 110))
    img = glow.filter(ImageFilter.GaussianBlur(10))
    d = ImageDraw.Draw(img)
    for x, y in posts:
        d.line((x, y - 24, x, y - 10), fill=INK, width=2)
        d.rectangle((x - 8, y - 10, x + 8, y + 12), fill=(120, 236, 140), outline=INK, width=2)
    for k, (bx, by) in enumerate([(1380, 610), (1420, 610), (1400, 578), (1460, 612)]):  # barrels
        d.ellipse((bx - 18, by - 24, bx + 18, by + 24), fill=(120, 80, 46), outline=INK, width=2)
        d.line((bx - 18, by - 8, bx + 18, by - 8), fill=INK, width=2)
        d.line((bx - 18, by + 8, bx + 18, by + 8), fill=INK, width=2)
    l, t, r, _ = boxes["TownHall"]
    banner(d, (l + r) / 2, t + 16, 120, (46, 120, 70))
    img.save(path, optimize=True)


def debt(path, boxes):
    """In debt to the Duke: the hall's door corded and sealed, bailiff's notices, a cart of goods."""
    img = blank()
    d = ImageDraw.Draw(img)
    l, t, r, b = boxes["TownHall"]
    cx = (l + r) / 2
    d.line((cx - 60, b - 110, cx + 60, b - 20), fill=(180, 30, 30), width=6)  # the red cord
    d.line((cx - 60, b - 20, cx + 60, b - 110), fill=(180, 30, 30), width=6)
    d.ellipse((cx - 14, b - 79, cx + 14, b - 51), fill=(150, 20, 20), outline=INK, width=2)
    for x, y in ((l + 30, b - 150), (r - 80, b - 150), (boxes["Market"][0] + 60, boxes["Market"][1] - 20)):
        d.rectangle((x, y, x + 70, y + 50), fill=(236, 221, 184), outline=INK, width=2)
        text_center(d, (x, y + 2, x + 70, y + 26), "SEIZED", 14, (150, 20, 20), True)
        text_center(d, (x, y + 26, x + 70, y + 48), "by order", 12, INK, False)
    x0, y0 = 1250, 590  # the bailiff's cart, loaded with the hall's chairs
    d.rectangle((x0, y0, x0 + 150, y0 + 40), fill=(120, 84, 50), outline=INK, width=2)
    for wx in (x0 + 25, x0 + 125):
        d.ellipse((wx - 20, y0 + 24, wx + 20, y0 + 64), fill=(90, 60, 36), outline=INK, width=3)
    for k in range(3):
        d.rectangle((x0 + 16 + k * 42, y0 - 40, x0 + 46 + k * 42, y0), fill=(150, 104, 64), outline=INK, width=2)
    img.save(path, optimize=True)


def holds(path, boxes):
    """The town holds on: the old charter, patched, on the hall, and one faded flag."""
    img = blank()
    d = ImageDraw.Draw(img)
    l, t, r, b = boxes["TownHall"]
    banner(d, r - 50, t + 20, 110, (120, 110, 150))
    cx, cy = (l + r) / 2, b - 60
    d.rectangle((cx - 40, cy - 56, cx + 40, cy), fill=(222, 208, 172), outline=INK, width=2)
    d.rectangle((cx + 6, cy - 30, cx + 30, cy - 8), fill=(200, 186, 150), outline=INK)  # the patch
    text_center(d, (cx - 40, cy - 54, cx + 40, cy - 32), "CHARTER", 13, INK, True)
    img.save(path, optimize=True)


def render(folder, geometry):
    os.makedirs(folder, exist_ok=True)
    boxes = geometry["box"]
    out = lambda name: os.path.join(folder, name + ".png")  # noqa: E731
    thrives(out("EndThrives"), boxes)
    fear(out("EndFear"), boxes)
    smugglers(out("EndSmugglers"), boxes)
    debt(out("EndDebt"), boxes)
    holds(out("EndHolds"), boxes)
