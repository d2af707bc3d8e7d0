"""The town's layers: pictures the game draws over Town.png while their requirement
holds (data/txts/TownLayers.txt). Each is 1920 x 720 like the town picture and drawn
from the same geometry, so everything lines up with the buildings below."""
import os
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import GOLD, INK, text_center
from town import LANE, RIVER, building_body

W, H = 1920, 720

# Cottages that rise as the farmers multiply, in three rounds of building.
NEW_HOUSES = [[(1240, 332), (1330, 348), (1420, 336)],
              [(1250, 604), (1340, 628), (1430, 604)],
              [(20, 590), (104, 636)]]
# Where guards stand on the walls: the barracks' battlements first, then the gates.
GUARD_POSTS = [[(0.25, None), (0.75, None)], [(0.5, None), (1.0, None)],
               [(1380, 470), (470, 610)], [(60, 500), (1880, 520)]]


def blank():
    return Image.new("RGBA", (W, H), (0, 0, 0, 0))


def house(d, x, y):
    building_body(d, (x, y, x + 70, y + 70), (206, 190, 160), (120, 66, 50), 0.45)
    d.rectangle((x + 26, y + 44, x + 42, y + 58), fill=(60, 56, 70), outline=INK, width=2)
    d.rectangle((x + 50, y + 4, x + 60, y + 26), fill=(120, 100, 90), outline=INK, width=2)  # chimney


def houses(path, k):
    img = blank()
    d = ImageDraw.Draw(img)
    for x, y in NEW_HOUSES[k]:
        house(d, x, y)
    img.save(path, optimize=True)


def smoke(path):
    """Smoke from the workshops' chimneys: puffs drifting east."""
    img = blank()
    d = ImageDraw.Draw(img)
    rng = np.random.default_rng(3)
    for x, y in [(115, 232), (400, 222), (685, 246), (970, 228), (1540, 240), (1825, 232)]:
        for k in range(6):
            r = 8 + k * 4
            cx, cy = x + k * 9 + rng.uniform(-3, 3), y - k * 16
            grey = 200 - k * 8
            d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(grey, grey, grey + 6, 150 - k * 20))
    img.filter(ImageFilter.GaussianBlur(2)).save(path, optimize=True)


def bridge(path):
    """A timber bridge carrying the lane over the Lethwater."""
    img = blank()
    d = ImageDraw.Draw(img)
    cx, cy = LANE[1]
    l, r = cx - 70, cx + 70
    d.polygon([(l, cy + 12), (cx, cy - 4), (r, cy + 12), (r, cy + 26), (cx, cy + 10), (l, cy + 26)],
              fill=(124, 84, 50), outline=INK)
    for x in np.linspace(l + 6, r - 6, 9):  # planks
        top = cy + 12 - 16 * (1 - abs(x - cx) / 70)
        d.line((x, top, x, top + 14), fill=(90, 60, 36), width=2)
    for dy in (-14, 0):  # railings
        d.line([(l, cy + dy - 2), (cx, cy + dy - 18), (r, cy + dy - 2)], fill=(96, 64, 38), width=4)
    for x in (l, cx, r):
        top = cy - 18 if x == cx else cy - 2
        d.line((x, top - 14, x, top + 16), fill=(80, 52, 30), width=5)
    img.save(path, optimize=True)


def bell(path, church):
    """The recast bell shining in the church tower, ringing."""
    l, t, r, b = church
    tw = (r - l) * 0.32
    x, y = l + tw / 2, t + 116
    img = blank()
    d = ImageDraw.Draw(img)
    d.polygon([(x - 12, y + 10), (x - 8, y - 10), (x + 8, y - 10), (x + 12, y + 10)], fill=GOLD, outline=INK)
    d.ellipse((x - 3, y + 8, x + 3, y + 14), fill=INK)
    for k, rad in enumerate((30, 44, 58)):  # the sound going out
        a = 200 - k * 50
        d.arc((x - rad, y - rad, x + rad, y + rad), 300, 60, fill=(250, 236, 190, a), width=3)
        d.arc((x - rad, y - rad, x + rad, y + rad), 120, 240, fill=(250, 236, 190, a), width=3)
    img.save(path, optimize=True)


def fair(path, boxes):
    """Bunting across the square, a maypole and two more stalls while the fair lasts."""
    img = blank()
    d = ImageDraw.Draw(img)
    hall, tavern = boxes["TownHall"], boxes["Tavern"]
    colours = [(196, 60, 50), (46, 90, 150), (230, 190, 60), (70, 130, 70)]
    for (x0, y0), (x1, y1) in [((hall[2] - 20, hall[1] + 150), (tavern[0] + 30, tavern[1] + 90)),
                               ((boxes["Barracks"][2] - 10, boxes["Barracks"][1] + 80), (hall[0] + 20, hall[1] + 150))]:
        pts = [(x0 + (x1 - x0) * s, y0 + (y1 - y0) * s + 40 * np.sin(np.pi * s)) for s in np.linspace(0, 1, 24)]
        d.line(pts, fill=INK, width=2)
        for k, (px, py) in enumerate(pts[1:-1]):
            d.polygon([(px - 8, py), (px + 8, py), (px, py + 18)], fill=colours[k % 4], outline=INK)
    mx, my = 960, 470  # the maypole in the square
    d.rectangle((mx - 4, my - 150, mx + 4, my), fill=(200, 180, 150), outline=INK)
    for k, c in enumerate(colours):
        d.line((mx, my - 150, mx - 60 + k * 40, my), fill=c, width=3)
    d.ellipse((mx - 10, my - 160, mx + 10, my - 140), fill=GOLD, outline=INK)
    for x0, c in ((640, colours[0]), (1230, colours[2])):  # stalls at the edge of the square
        d.rectangle((x0, 430, x0 + 8, 500), fill=(90, 60, 36))
        d.rectangle((x0 + 92, 430, x0 + 100, 500), fill=(90, 60, 36))
        for s in range(5):
            d.rectangle((x0 + s * 20, 420, x0 + s * 20 + 20, 444), fill=c if s % 2 else (240, 226, 200))
        d.rectangle((x0, 420, x0 + 100, 444), outline=INK, width=2)
        d.rectangle((x0, 470, x0 + 100, 486), fill=(150, 104, 64), outline=INK)
    img.save(path, optimize=True)


def guard(d, x, y):
    """A guard standing at (x, y), his feet on that line."""
    d.rectangle((x - 6, y - 30, x + 6, y), fill=(46, 74, 140), outline=INK, width=2)  # tabard
    d.ellipse((x - 6, y - 44, x + 6, y - 30), fill=(226, 190, 160), outline=INK, width=2)
    d.chord((x - 8, y - 48, x + 8, y - 34), 180, 360, fill=(150, 156, 166), outline=INK)  # helmet
    d.line((x + 10, y - 60, x + 10, y + 2), fill=(90, 60, 36), width=3)  # spear
    d.polygon([(x + 6, y - 60), (x + 10, y - 72), (x + 14, y - 60)], fill=(190, 196, 206), outline=INK)


def guards(path, k, barracks):
    img = blank()
    d = ImageDraw.Draw(img)
    l, t, r, b = barracks
    wall_top = t + 60 - 24  # the battlements' top
    for fx, y in GUARD_POSTS[k]:
        if y is None:
            guard(d, l + 10 + (r - l - 20) * min(fx, 0.95), wall_top)
        else:
            guard(d, fx, y)
    img.save(path, optimize=True)


def trouble(path, k, windows):
    """Crime showing in the lanes: boarded windows and litter, then fire and notices."""
    img = blank()
    d = ImageDraw.Draw(img)
    rng = np.random.default_rng(40 + k)
    picks = rng.choice(len(windows), size=min(len(windows), 4 + 3 * k), replace=False)
    for i in picks:  # boarded-up windows
        x0, y0, x1, y1 = windows[i]
        d.line((x0 - 2, y0, x1 + 2, y1), fill=(120, 84, 48), width=5)
        d.line((x0 - 2, y1, x1 + 2, y0), fill=(120, 84, 48), width=5)
    if k == 0:
        d.ellipse((1100, 600, 1150, 630), fill=(120, 80, 46), outline=INK, width=2)  # a barrel on its side
        d.ellipse((1140, 604, 1156, 626), fill=(90, 60, 36), outline=INK)
        d.line((600, 640, 640, 610), fill=(80, 60, 40), width=3)  # a broken cart shaft
        d.line((1480, 560, 1520, 540), fill=(80, 60, 40), width=3)
    else:
        for j in range(9):  # a house burning on the hill
            r = 10 + j * 5
            cx, cy = 600 + j * 10, 230 - j * 20
            d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(46, 42, 44, 200 - j * 18))
        d.polygon([(585, 262), (600, 226), (612, 248), (622, 218), (636, 262)], fill=(240, 120, 40))
        for x, y in ((860, 560), (1300, 520)):  # notices nailed to posts
            d.rectangle((x - 3, y, x + 3, y + 50), fill=(90, 60, 36))
            d.rectangle((x - 22, y - 30, x + 22, y + 6), fill=(236, 221, 184), outline=INK, width=2)
            text_center(d, (x - 22, y - 30, x + 22, y - 8), "WANTED", 11, INK, True)
            d.ellipse((x - 7, y - 8, x + 7, y + 4), fill=(90, 70, 60))
    img.save(path, optimize=True)


def night(path, covered):
    """Dusk over every built thing: a blue shade where the town (and any layer below
    this one) is painted, clear elsewhere so the night sky shows as it is."""
    alpha = np.zeros((H, W), np.float32)
    for p in covered:
        alpha = np.maximum(alpha, np.asarray(Image.open(p).convert("RGBA"), np.float32)[:, :, 3])
    shade = np.zeros((H, W, 4), np.uint8)
    shade[:, :, :3] = (14, 18, 48)
    shade[:, :, 3] = (alpha / 255 * 150).astype(np.uint8)
    Image.fromarray(shade, "RGBA").save(path, optimize=True)


def lamps(path, windows):
    """Lamplight in every window of the town, with a soft glow."""
    glow = blank()
    g = ImageDraw.Draw(glow)
    for x0, y0, x1, y1 in windows:
        g.ellipse((x0 - 14, y0 - 14, x1 + 14, y1 + 14), fill=(255, 200, 110, 90))
    img = glow.filter(ImageFilter.GaussianBlur(8))
    d = ImageDraw.Draw(img)
    for x0, y0, x1, y1 in windows:
        d.rectangle((x0, y0, x1, y1), fill=(255, 214, 120), outline=INK, width=2)
        d.line(((x0 + x1) / 2, y0, (x0 + x1) / 2, y1), fill=INK, width=2)
    img.save(path, optimize=True)


def render(folder, town_png, geometry):
    os.makedirs(folder, exist_ok=True)
    boxes, windows = geometry["box"], geometry["windows"]
    out = lambda name: os.path.join(folder, name + ".png")  # noqa: E731
    for k in range(3):
        houses(out(f"Houses{k + 1}"), k)
    for k in range(4):
        guards(out(f"Guards{k + 1}"), k, boxes["Barracks"])
    smoke(out("Smoke"))
    bridge(out("Bridge"))
    bell(out("Bell"), boxes["Church"])
    fair(out("Fair"), boxes)
    trouble(out("Trouble1"), 0, windows)
    trouble(out("Trouble2"), 1, windows)
    night(out("Night"), [town_png] + [out(f"Houses{k + 1}") for k in range(3)] + [out("Bridge")])
    lamps(out("Lamps"), windows)
