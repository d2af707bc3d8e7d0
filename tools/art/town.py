"""The town screen: the day sky band and the town itself with its places."""
import math
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import (GOLD, INK, font, grain, hgradient, noise, read_buttons, shadowed,
                   text_center, textured, to_image, vgradient)


DAY = 5760  # the band's width for one day: the screen slides this far in 1440 minutes
VIEW = 1920  # one screen width of the band


def sky_colours(phase):
    """Zenith and horizon colour at each time of day (0 and 1 are midnight)."""
    top = [(0, (10, 12, 32)), (0.20, (24, 26, 60)), (0.25, (96, 96, 150)), (0.30, (96, 150, 214)),
           (0.50, (70, 140, 220)), (0.68, (92, 130, 200)), (0.75, (84, 70, 128)), (0.80, (24, 26, 60)),
           (1, (10, 12, 32))]
    bottom = [(0, (18, 20, 46)), (0.20, (40, 40, 80)), (0.24, (236, 150, 120)), (0.28, (250, 206, 160)),
              (0.34, (196, 224, 240)), (0.50, (184, 218, 244)), (0.66, (246, 200, 140)),
              (0.72, (236, 120, 72)), (0.78, (110, 70, 110)), (0.84, (36, 36, 76)), (1, (18, 20, 46))]
    light = [(0, (50, 54, 80)), (0.20, (90, 80, 120)), (0.26, (255, 200, 190)), (0.34, (255, 255, 255)),
             (0.62, (255, 250, 245)), (0.72, (255, 170, 120)), (0.80, (90, 80, 120)), (1, (50, 54, 80))]

    def at(stops):
        return np.stack([np.interp(phase, [s[0] for s in stops], [s[1][c] for s in stops])
                         for c in range(3)], axis=-1)
    return at(top), at(bottom), at(light)


def periodic_clouds(H, seed):
    """Soft cloud cover that wraps: its last column runs on into its first."""
    rng = np.random.default_rng(seed)
    cl = np.zeros((H, DAY), np.float32)
    for rows, cols, weight in ((7, 26, 0.65), (14, 78, 0.35)):
        grid = rng.random((rows, cols))
        grid = np.concatenate([grid[:, -2:], grid, grid[:, :3]], axis=1)  # wrap the ends
        cell = DAY / cols
        wide = int(round(cell * (cols + 5)))
        small = Image.fromarray((grid * 255).astype(np.uint8))
        big = small.resize((wide, H), Image.BICUBIC).filter(ImageFilter.GaussianBlur(10))
        off = int(round(cell * 2))
        cl += np.asarray(big, np.float32)[:, off:off + DAY] / 255 * weight
    return np.clip((cl - 0.55) * 3.0, 0, 1) * np.linspace(1.0, 0.35, H)[:, None]


def sky(path):
    """7680 x 540: one day from midnight to midnight in 5760 columns, then the first
    screen width again, so the jump back at the turn of the day shows the same sky.
    The screen's centre sees midnight at column 960, dawn at 2400, noon at 3840, dusk
    at 5280. One body at most is ever on screen: the moon at midnight, the sun at noon,
    each low enough to stay clear of the pause cog in the top-left corner."""
    H = 540
    x = np.arange(DAY)
    phase = ((x - VIEW / 2) / DAY) % 1.0
    top, bottom, light = sky_colours(phase)
    ys = np.linspace(0, 1, H)[:, None, None] ** 1.3
    arr = top[None, :, :] * (1 - ys) + bottom[None, :, :] * ys
    cl = periodic_clouds(H, 11)
    arr = arr * (1 - cl[:, :, None] * 0.75) + light[None, :, :] * cl[:, :, None] * 0.75
    img = to_image(arr).convert("RGBA")
    # Stars only where the night is deep: from about half past eight in the evening,
    # full by ten, gone by half past three. The screen shows four hours either side of
    # the clock, so at four in the afternoon its right edge (eight o'clock) has none.
    night = np.clip((np.abs(phase - 0.5) - 0.355) / 0.06, 0, 1)
    glow = Image.new("RGBA", (DAY, H), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glow)
    sx, sy = VIEW / 2 + DAY / 2, 250  # the noon sun
    for r, a in ((150, 40), (95, 70), (50, 255)):
        gd.ellipse((sx - r, sy - r, sx + r, sy + r), fill=(255, 240, 190, a))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(6)))
    d = ImageDraw.Draw(img)
    rng = np.random.default_rng(5)
    for _ in range(1400):  # stars where the night is deep, away from the moon
        sx_ = int(rng.uniform(0, DAY)); y = int(rng.uniform(0, H * 0.8))
        a = int(255 * night[sx_] * rng.uniform(0.4, 1))
        if a < 20 or abs(sx_ - VIEW / 2) < 70 and abs(y - 150) < 70:
            continue
        r = rng.choice([1, 1, 1, 2])
        d.ellipse((sx_ - r, y - r, sx_ + r, y + r), fill=(255, 255, 230, a))
    mx, my = VIEW / 2, 150  # the moon at midnight
    d.ellipse((mx - 44, my - 44, mx + 44, my + 44), fill=(246, 240, 214, 255))
    shade = tuple(int(v) for v in arr[my - 10, int(mx) + 40]) + (255,)
    d.ellipse((mx - 24, my - 52, mx + 60, my + 36), fill=shade)
    band = np.asarray(img.convert("RGB"))
    whole = np.concatenate([band, band[:, :VIEW]], axis=1)  # the first screen again
    Image.fromarray(whole).save(path, quality=85)


def night_sky(path):
    """1920 x 540: the sky from 20:00 to 6:00, laid over the sliding band (a town layer
    under images/Sky/). It does not slide: the band shows eight hours across the
    screen, so in the small hours its right edge would already glow with the dawn."""
    H = 540
    phase = np.full(VIEW, 0.0)
    top, bottom, light = sky_colours(phase)
    ys = np.linspace(0, 1, H)[:, None, None] ** 1.3
    arr = top[None, :, :] * (1 - ys) + bottom[None, :, :] * ys
    rng = np.random.default_rng(23)
    cover = np.asarray(Image.fromarray((rng.random((6, 24)) * 255).astype(np.uint8))
                       .resize((VIEW, H), Image.BICUBIC).filter(ImageFilter.GaussianBlur(12)), np.float32) / 255
    cl = np.clip((cover - 0.6) * 2.5, 0, 1) * np.linspace(0.8, 0.3, H)[:, None]
    arr = arr * (1 - cl[:, :, None] * 0.5) + light[None, :, :] * cl[:, :, None] * 0.5
    img = to_image(arr).convert("RGBA")
    d = ImageDraw.Draw(img)
    mx, my = VIEW * 0.7, 130  # a waning moon, clear of the pause cog and the journal plate
    for _ in range(700):
        x = int(rng.uniform(0, VIEW)); y = int(rng.uniform(0, H * 0.75))
        if abs(x - mx) < 70 and abs(y - my) < 70:
            continue
        a = int(255 * rng.uniform(0.35, 1) * (1 - cl[y, x]))
        r = rng.choice([1, 1, 1, 2])
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 230, a))
    d.ellipse((mx - 40, my - 40, mx + 40, my + 40), fill=(246, 240, 214, 255))
    shade = tuple(int(v) for v in arr[my, int(mx) - 60]) + (255,)
    d.ellipse((mx - 62, my - 48, mx + 18, my + 32), fill=shade)
    img.convert("RGB").save(path, optimize=True)


def building_body(d, box, wall, roof, peak=0.35, timber=False):
    l, t, r, b = box
    rh = (b - t) * peak
    d.polygon([(l - 12, t + rh), ((l + r) / 2, t), (r + 12, t + rh)], fill=roof, outline=INK)
    d.rectangle((l, t + rh, r, b), fill=wall, outline=INK, width=3)
    if timber:
        for x in np.linspace(l, r, 6)[1:-1]:
            d.line((x, t + rh, x, b), fill=(70, 46, 30), width=5)
        d.line((l, t + rh + (b - t - rh) * 0.45, r, t + rh + (b - t - rh) * 0.45), fill=(70, 46, 30), width=5)
    return t + rh


WINDOWS = []  # every window of the town picture, for the lamps lit at night


def window(d, x, y, w, h, lit=False):
    WINDOWS.append((x, y, x + w, y + h))
    d.rectangle((x, y, x + w, y + h), fill=(250, 206, 110) if lit else (60, 56, 70), outline=INK, width=2)
    d.line((x + w / 2, y, x + w / 2, y + h), fill=INK, width=2)


def signboard(img, cx, y, label):
    d = ImageDraw.Draw(img)
    f = font(30, True)
    x0, y0, x1, y1 = d.textbbox((0, 0), label, font=f)
    w = x1 - x0 + 40
    box = (cx - w / 2, y, cx + w / 2, y + 46)
    shadowed(img, lambda dd, fill: dd.rounded_rectangle(box, 8, fill=fill), (4, 5), 5, 150)
    d.rounded_rectangle(box, 8, fill=(110, 70, 40), outline=(36, 22, 12), width=3)
    d.rounded_rectangle((box[0] + 5, box[1] + 5, box[2] - 5, box[3] - 5), 5, outline=GOLD, width=2)
    text_center(d, box, label, 30, (248, 232, 196), True, (30, 18, 10))


# The Lethwater: the stream's centre line and half-widths, and the lane that crosses it
# to the square (by a ford until the bridge is built).
RIVER = [(120, 300, 14), (190, 430, 24), (235, 540, 30), (300, 720, 40)]
LANE = [(0, 520), (235, 525), (540, 500)]


def river_polygon():
    left = [(x - w, y) for x, y, w in RIVER]
    right = [(x + w, y) for x, y, w in reversed(RIVER)]
    return left + right


# Buttons of the town screen that are no building: the game draws them itself.
SCREEN_BUTTONS = ("GameMenu", "Journal")


def town(path, buttons_path):
    """Draws the town and returns its geometry for the layers drawn over it."""
    W, H = 1920, 720
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    places = {b["target"]: b for b in read_buttons(buttons_path)}
    WINDOWS.clear()

    def box(name):  # screen rectangle -> this picture (drawn at y from H/3)
        l, t, r, b = places[name]["box"]
        return (l, t - 360, r, b - 360)

    d = ImageDraw.Draw(img)
    # far moor hills, then nearer green slopes; the sky shows above them
    xs = np.arange(W)
    for base, amp, col, seed in ((150, 40, (104, 96, 130), 1), (205, 35, (98, 118, 92), 2),
                                 (260, 30, (84, 120, 70), 3)):
        n = noise(W, 1, 7, seed)[0]
        ys = base - amp * n - 12 * np.sin(xs / 140.0 + seed)
        d.polygon([(0, H)] + list(zip(xs.tolist(), ys.tolist())) + [(W, H)], fill=col)
    # ground with a little texture
    ground = vgradient(W, H - 300, [(0, (110, 140, 78)), (1, (86, 112, 58))])
    g = to_image(ground * (1 + grain(W, H - 300, 4, 0.08)[:, :, None])).convert("RGBA")
    img.alpha_composite(g, (0, 300))
    d = ImageDraw.Draw(img)
    # the lane from the west, the Lethwater and its ford
    d.line(LANE, fill=(160, 138, 100), width=26, joint="curve")
    d.polygon(river_polygon(), fill=(84, 120, 150), outline=(52, 80, 100))
    for k in range(5):  # stepping stones of the ford
        d.ellipse((205 + k * 12, 514 + (k % 2) * 8, 219 + k * 12, 526 + (k % 2) * 8), fill=(150, 144, 130), outline=INK)
    # the road winding through the square
    d.polygon([(700, 720), (860, 430), (1010, 330), (1080, 330), (1000, 430), (1260, 720)], fill=(168, 146, 108))
    d.ellipse((520, 380, 1400, 560), fill=(176, 154, 114))
    # small background cottages for a lived-in town
    rng = np.random.default_rng(9)
    for x in list(range(20, 1900, 95)):
        y = 250 + rng.integers(-20, 20)
        wall = tuple(int(v) for v in rng.choice([(206, 190, 160), (190, 170, 140), (214, 200, 176)]))
        roof = tuple(int(v) for v in rng.choice([(120, 66, 50), (96, 84, 70), (140, 96, 60)]))
        building_body(d, (x, y, x + 70, y + 70), wall, roof, 0.45)
        window(d, x + 26, y + 44, 16, 14)
    # trees
    for x, y in ((385, 300), (740, 330), (1195, 300), (1470, 330), (1880, 300), (30, 420)):
        d.rectangle((x - 5, y, x + 5, y + 40), fill=(80, 56, 36))
        d.ellipse((x - 34, y - 56, x + 34, y + 12), fill=(60, 98, 56), outline=(36, 60, 34), width=2)

    # Church of Saint Wendel: nave and a tall spire
    l, t, r, b = box("Church")
    tw = (r - l) * 0.32
    nave = (l + tw, t + (b - t) * 0.45, r, b - 40)
    top = building_body(d, nave, (196, 186, 170), (86, 78, 92), 0.4)
    d.rectangle((l, t + 70, l + tw, b - 40), fill=(186, 176, 160), outline=INK, width=3)
    d.polygon([(l - 6, t + 72), (l + tw / 2, t), (l + tw + 6, t + 72)], fill=(76, 68, 84), outline=INK)
    d.line((l + tw / 2, t - 26, l + tw / 2, t + 2), fill=GOLD, width=4)
    d.line((l + tw / 2 - 10, t - 16, l + tw / 2 + 10, t - 16), fill=GOLD, width=4)
    d.ellipse((l + tw / 2 - 16, t + 100, l + tw / 2 + 16, t + 132), fill=(60, 50, 60), outline=GOLD, width=2)
    for k in range(3):
        x = nave[0] + 24 + k * (nave[2] - nave[0] - 48) / 3
        d.rounded_rectangle((x, top + 30, x + 26, top + 90), 12, fill=(120, 150, 210), outline=INK, width=2)
    d.rounded_rectangle((l + tw / 2 - 20, b - 110, l + tw / 2 + 20, b - 40), 18, fill=(90, 60, 40), outline=INK, width=2)

    # Barracks: squat stone keep with battlements and a banner
    l, t, r, b = box("Barracks")
    body = (l + 10, t + 60, r - 10, b - 40)
    d.rectangle(body, fill=(150, 146, 138), outline=INK, width=3)
    for x in np.arange(body[0], body[2] - 10, 34):
        d.rectangle((x, body[1] - 24, x + 20, body[1]), fill=(150, 146, 138), outline=INK, width=2)
    for yy in np.arange(body[1] + 20, body[3], 26):
        d.line((body[0], yy, body[2], yy), fill=(128, 124, 118), width=2)
    d.line((r - 40, t - 10, r - 40, t + 40), fill=INK, width=4)
    d.polygon([(r - 40, t - 10), (r + 10, t), (r - 40, t + 14)], fill=(46, 74, 140), outline=INK)
    d.rounded_rectangle(((l + r) / 2 - 28, b - 120, (l + r) / 2 + 28, b - 40), 24, fill=(70, 48, 32), outline=INK, width=3)
    for x in (body[0] + 30, body[2] - 50):
        d.rectangle((x, body[1] + 40, x + 18, body[1] + 80), fill=(40, 36, 40), outline=INK, width=2)

    # Town Hall: half-timbered, with a clock tower
    l, t, r, b = box("TownHall")
    tx = (l + r) / 2
    d.rectangle((tx - 36, t + 30, tx + 36, t + 140), fill=(214, 196, 160), outline=INK, width=3)
    d.polygon([(tx - 46, t + 34), (tx, t - 10), (tx + 46, t + 34)], fill=(120, 60, 46), outline=INK)
    d.ellipse((tx - 24, t + 56, tx + 24, t + 104), fill=(246, 236, 210), outline=INK, width=3)
    d.line((tx, t + 80, tx, t + 62), fill=INK, width=3)
    d.line((tx, t + 80, tx + 14, t + 84), fill=INK, width=3)
    top = building_body(d, (l + 6, t + 120, r - 6, b - 40), (226, 208, 170), (130, 64, 48), 0.3, True)
    for k in range(4):
        window(d, l + 40 + k * (r - l - 100) / 3, top + 24, 30, 34)
    d.rounded_rectangle((tx - 26, b - 110, tx + 26, b - 40), 22, fill=(96, 60, 38), outline=INK, width=3)

    # The Drowned Lantern tavern, with its lantern sign
    l, t, r, b = box("Tavern")
    top = building_body(d, (l + 10, t + 30, r - 10, b - 40), (220, 196, 150), (92, 70, 52), 0.38, True)
    for k in range(3):
        window(d, l + 40 + k * (r - l - 110) / 2, top + 30, 32, 30)
    d.rounded_rectangle((l + 40, b - 110, l + 90, b - 40), 20, fill=(96, 60, 38), outline=INK, width=3)
    d.line((r - 10, top + 20, r + 16, top + 20), fill=INK, width=4)
    d.line((r + 10, top + 20, r + 10, top + 40), fill=INK, width=2)
    d.rounded_rectangle((r - 4, top + 40, r + 24, top + 76), 6, fill=(255, 200, 90), outline=INK, width=3)
    d.rectangle((r - 30, b - 96, r - 6, b - 40), fill=(120, 80, 46), outline=INK, width=2)  # barrels
    d.rectangle((r - 62, b - 80, r - 36, b - 40), fill=(120, 80, 46), outline=INK, width=2)

    # Market: striped stalls in the foreground
    l, t, r, b = box("Market")
    n = 4
    sw = (r - l) / n
    colors = [((196, 60, 50), (240, 226, 200)), ((46, 90, 150), (240, 226, 200)),
              ((210, 160, 50), (240, 226, 200)), ((70, 130, 70), (240, 226, 200))]
    for k in range(n):
        x0 = l + k * sw + 8
        x1 = x0 + sw - 16
        d.rectangle((x0 + 6, t + 40, x0 + 12, b - 10), fill=(90, 60, 36))
        d.rectangle((x1 - 12, t + 40, x1 - 6, b - 10), fill=(90, 60, 36))
        d.rectangle((x0, b - 70, x1, b - 40), fill=(150, 104, 64), outline=INK, width=2)
        stripes = 6
        for s in range(stripes):
            c = colors[k][s % 2]
            sx = x0 + s * (x1 - x0) / stripes
            d.polygon([(sx, t + 10), (sx + (x1 - x0) / stripes, t + 10),
                       (sx + (x1 - x0) / stripes, t + 46), (sx, t + 46)], fill=c)
        d.rectangle((x0, t + 10, x1, t + 46), outline=INK, width=2)
        for j in range(5):  # goods
            gx = x0 + 20 + j * (x1 - x0 - 40) / 5
            d.ellipse((gx, b - 86, gx + 20, b - 68), fill=[(220, 120, 40), (160, 40, 40), (230, 200, 90), (120, 160, 60)][(j + k) % 4], outline=INK)

    # the signs carry the same labels as the town's button file
    for name, b in places.items():
        if name in SCREEN_BUTTONS:
            continue
        l, t, r, bb = box(name)
        signboard(img, (l + r) / 2, bb - 40 if name != "Market" else t - 4, b["label"])
    textured(img, 21, 0.05).save(path, optimize=True)
    return {"box": {name: box(name) for name in places if name not in SCREEN_BUTTONS},
            "windows": list(WINDOWS)}
