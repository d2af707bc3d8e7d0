"""The Fen Road's pictures: Stallow on its causeway, the fen's grey sky, the three
places, the menus, the dialogue's and the credits' paper, the coin, the pause
lantern and the six speakers, in the same inked style as Vellmoor's own. The action
panel and the button frame are the plain ones vellmoor-new wrote.

    /usr/bin/python3 tools/art/fen_road.py      (writes into stories/fen-road/)

Buttons are drawn by the game over these pictures (the story has images/Button.png),
so nothing is painted where they go but a calm patch of the picture.
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paint import INK, PARCHMENT, font, hgradient, noise, read_buttons, textured, to_image, vgradient, vignette  # noqa: E402
import portraits  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
STORY = os.path.join(ROOT, "stories", "fen-road")
W, H = 1920, 1080
QUALITY = 78

WATER = (120, 134, 138)
REED = (150, 138, 84)
PEAT = (74, 58, 44)
STONE = (128, 124, 116)
THATCH = (170, 140, 84)
WALL = (196, 184, 156)


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def save_jpeg(img, path):
    img.convert("RGB").save(path, quality=QUALITY, optimize=True)


def fen_sky(w, h, seed, top=(150, 160, 170), bottom=(214, 210, 196)):
    """A low, pale sky with long soft banks of cloud."""
    arr = vgradient(w, h, [(0, top), (1, bottom)])
    cl = noise(w, h, 10, seed) * 0.6 + noise(w, h, 40, seed + 1) * 0.4
    cl = np.clip((cl - 0.45) * 2.2, 0, 1)[:, :, None]
    arr = arr * (1 - cl * 0.25) + np.array(bottom, np.float32) * cl * 0.25
    return arr


def reeds(d, x0, x1, base, seed, height=70, colour=REED, count=260):
    rng = np.random.default_rng(seed)
    for _ in range(count):
        x = rng.uniform(x0, x1)
        hgt = rng.uniform(0.4, 1.0) * height
        lean = rng.uniform(-12, 12)
        d.line((x, base, x + lean, base - hgt), fill=shade(colour, rng.uniform(0.7, 1.1)), width=3)
        if rng.random() < 0.25:
            d.ellipse((x + lean - 4, base - hgt - 12, x + lean + 4, base - hgt + 4), fill=(96, 70, 44))


def water_band(img, top, seed):
    """Flat grey water from `top` down, with pale lines of light on it."""
    w, h = img.size
    arr = np.asarray(img.convert("RGB"), np.float32).copy()
    band = vgradient(w, h - top, [(0, shade(WATER, 1.15)), (1, shade(WATER, 0.75))])
    ripple = noise(w, h - top, 90, seed)[:, :, None]
    arr[top:] = band * (0.92 + ripple * 0.12)
    out = to_image(arr).convert("RGBA")
    d = ImageDraw.Draw(out)
    rng = np.random.default_rng(seed + 3)
    for _ in range(120):
        y = rng.uniform(top + 6, h)
        x = rng.uniform(0, w)
        ln = rng.uniform(30, 160)
        d.line((x, y, x + ln, y), fill=(214, 220, 218, 140), width=2)
    return out


def inn(d, box):
    """The Heron: a long low house under a heavy thatch, a lit window, a sign."""
    l, t, r, b = box
    wall_top = t + (b - t) * 0.42
    d.rectangle((l + 20, wall_top, r - 20, b), fill=WALL, outline=INK, width=5)
    d.polygon([(l - 10, wall_top + 10), (l + 60, t), (r - 60, t), (r + 10, wall_top + 10)],
              fill=THATCH, outline=INK, width=5)
    for k in range(12):
        x = l + 40 + k * (r - l - 80) / 11
        d.line((x, t + 12, x - 14, wall_top), fill=shade(THATCH, 0.75), width=3)
    d.rectangle((r - 120, t - 50, r - 80, t + 30), fill=STONE, outline=INK, width=4)
    for k in range(3):
        x = l + 70 + k * 130
        d.rectangle((x, wall_top + 40, x + 70, wall_top + 100), fill=(238, 196, 110), outline=INK, width=4)
        d.line((x + 35, wall_top + 40, x + 35, wall_top + 100), fill=INK, width=3)
    dx = r - 150
    d.rectangle((dx, b - 130, dx + 70, b), fill=PEAT, outline=INK, width=4)
    # the sign: a heron on a board
    d.line((l + 40, wall_top - 10, l + 40, wall_top + 90), fill=INK, width=6)
    d.rectangle((l - 30, wall_top + 20, l + 40, wall_top + 80), fill=PARCHMENT, outline=INK, width=3)
    d.line((l - 10, wall_top + 70, l - 2, wall_top + 40, l + 18, wall_top + 30), fill=(80, 90, 100), width=4)


def shrine(d, box):
    """Saint Ebba's: a small stone cell with a round-headed niche and a bell-cote."""
    l, t, r, b = box
    cx = (l + r) / 2
    body_top = t + (b - t) * 0.35
    d.rectangle((l + 10, body_top, r - 10, b), fill=STONE, outline=INK, width=5)
    d.polygon([(l - 6, body_top + 6), (cx, t + 30), (r + 6, body_top + 6)], fill=shade(STONE, 0.7), outline=INK, width=5)
    d.rectangle((cx - 18, t - 10, cx + 18, t + 40), fill=STONE, outline=INK, width=4)
    d.line((cx, t - 40, cx, t - 10), fill=INK, width=5)
    d.line((cx - 14, t - 28, cx + 14, t - 28), fill=INK, width=5)
    d.rounded_rectangle((cx - 40, b - 170, cx + 40, b), 40, fill=(60, 48, 40), outline=INK, width=4)
    d.ellipse((cx - 10, b - 120, cx + 10, b - 96), fill=(250, 214, 120))


def lantern_post(d, x, base, height=230):
    d.line((x, base, x, base - height), fill=PEAT, width=10)
    d.line((x, base - height, x + 50, base - height), fill=PEAT, width=8)
    d.rectangle((x + 34, base - height + 6, x + 66, base - height + 50), fill=(250, 210, 120), outline=INK, width=3)


def causeway(d, box, base):
    """The marker stones running off over the water, and the ferry at the landing."""
    l, t, r, b = box
    d.polygon([(l, b), (l + 20, b - 70), (l + 250, b - 70), (l + 270, b)], fill=PEAT, outline=INK, width=4)
    for k in range(1, 6):  # the landing's planks
        d.line((l + 10 + k * 44, b - 68, l + 6 + k * 46, b), fill=shade(PEAT, 0.7), width=3)
    for k in range(7):
        f = k / 6
        x = l + 260 + f * (r - l - 300)
        y = b - 20 - f * (b - t - 140)
        s = 44 - f * 26
        d.rounded_rectangle((x - s, y - s * 1.2, x + s, y), int(s / 2), fill=STONE, outline=INK, width=3)
    bx = l + 130  # the ferry, drawn up beside the landing, its pole standing in it
    d.chord((bx - 110, b - 120, bx + 130, b - 40), 0, 180, fill=(110, 76, 46), outline=INK, width=4)
    d.line((bx + 10, b - 80, bx + 40, b - 300), fill=PEAT, width=6)


def town(path, buttons_file):
    """1920 x 720, drawn from a third down the screen: the sky shows through its top
    quarter, Stallow stands on its hump of land in the middle, the fen all round."""
    tw, th = 1920, 720
    img = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    land = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    arr = vgradient(tw, th, [(0, (150, 154, 140)), (0.25, (140, 146, 128)), (1, (96, 104, 84))])
    far = to_image(arr).convert("RGBA")
    mask = Image.new("L", (tw, th), 0)
    md = ImageDraw.Draw(mask)
    xs = np.linspace(0, tw, 60)
    ridge = 150 + 14 * np.sin(xs / 170.0) + 8 * np.sin(xs / 53.0)  # all land below row 180
    md.polygon([(0, th)] + [(float(x), float(y)) for x, y in zip(xs, ridge)] + [(tw, th)], fill=255)
    land.paste(far, (0, 0), mask)
    img.alpha_composite(land)
    img = water_band(img, 420, 21)
    img.putalpha(mask)  # clear above the far shore, where the sky band shows
    d = ImageDraw.Draw(img)
    # the hump of dry land Stallow stands on
    d.ellipse((-120, 470, 1300, 860), fill=(112, 116, 78), outline=INK, width=4)
    reeds(d, 0, 1920, 470, 7, 60, count=200)
    spots = {b["target"]: b["box"] for b in read_buttons(buttons_file)}
    off = 360  # the town picture starts a third down the screen

    def local(box):
        l, t, r, b = box
        return (l, t - off, r, b - off)
    inn(d, local(spots["Heron"]))
    shrine(d, local(spots["Shrine"]))
    sl = local(spots["Shrine"])
    lantern_post(d, sl[2] + 30, sl[3])
    causeway(d, local(spots["Causeway"]), 600)
    reeds(d, 0, 1920, 715, 9, 90, count=320)
    out = textured(img, 31, 0.05)
    # a palette of 256 keeps the flat inked style and a sixth of the bytes
    out.quantize(colors=256, method=Image.FASTOCTREE).save(path, optimize=True)


def sky(path):
    """7680 x 540: the fen's day from midnight to midnight in 5760 columns, then the
    first screen again, so the turn of the day does not jump. Grey and low: the sun
    is only a brighter patch at noon."""
    day, view, h = 5760, 1920, 540
    x = np.arange(day + view)
    phase = ((x - view / 2) / day) % 1.0
    top_stops = [(0, (12, 16, 28)), (0.21, (26, 32, 50)), (0.27, (120, 130, 150)), (0.5, (150, 162, 174)),
                 (0.72, (120, 118, 130)), (0.79, (30, 32, 52)), (1, (12, 16, 28))]
    low_stops = [(0, (22, 26, 40)), (0.21, (48, 50, 66)), (0.26, (214, 176, 150)), (0.32, (210, 210, 200)),
                 (0.5, (222, 220, 206)), (0.68, (220, 190, 150)), (0.74, (150, 100, 90)), (0.8, (40, 40, 60)),
                 (1, (22, 26, 40))]

    def at(stops):
        return np.stack([np.interp(phase, [s[0] for s in stops], [s[1][c] for s in stops]) for c in range(3)], -1)
    ys = np.linspace(0, 1, h)[:, None, None]
    arr = at(top_stops)[None] * (1 - ys) + at(low_stops)[None] * ys
    cl = noise(day, h, 30, 41) * 0.6 + noise(day, h, 110, 42) * 0.4
    cl = np.concatenate([cl, cl[:, :view]], axis=1)
    cl = np.clip((cl - 0.5) * 2.5, 0, 1)[:, :, None] * np.linspace(1, 0.3, h)[:, None, None]
    light = at(low_stops)[None] * 1.05
    arr = arr * (1 - cl * 0.5) + light * cl * 0.5
    img = to_image(arr)
    d = ImageDraw.Draw(img, "RGBA")
    for sx in (view / 2 + day / 2,):  # the pale noon sun
        for r, a in ((160, 30), (90, 50), (40, 120)):
            d.ellipse((sx - r, 240 - r, sx + r, 240 + r), fill=(255, 250, 230, a))
    rng = np.random.default_rng(8)
    night = np.clip((np.abs(phase - 0.5) - 0.36) / 0.06, 0, 1)
    for _ in range(700):
        sx = int(rng.uniform(0, day + view))
        y = int(rng.uniform(0, h * 0.7))
        a = int(220 * night[sx] * rng.uniform(0.3, 1))
        if a > 20:
            d.ellipse((sx - 1, y - 1, sx + 1, y + 1), fill=(255, 255, 235, a))
    save_jpeg(img.filter(ImageFilter.GaussianBlur(1)), path)


def fen_scene(seed, horizon=620, dusk=False):
    """The open fen: sky, a far line of land, water and reeds, as a backdrop."""
    top, low = ((60, 64, 90), (190, 140, 120)) if dusk else ((150, 160, 170), (214, 210, 196))
    img = to_image(fen_sky(W, H, seed, top, low)).convert("RGBA")
    d = ImageDraw.Draw(img)
    d.rectangle((0, horizon - 18, W, horizon), fill=(96, 104, 86))
    img = water_band(img, horizon, seed + 5)
    d = ImageDraw.Draw(img)
    reeds(d, 0, W, H, seed + 9, 200, count=420)
    return img


def menu(path, title=None, seed=1, dusk=False, sheet=False):
    img = fen_scene(seed, dusk=dusk)
    d = ImageDraw.Draw(img)
    causeway(d, (980, 520, 1900, 760), 700)
    lantern_post(d, 880, 740, 260)
    if title:
        f = font(150, True)
        x0, y0, x1, y1 = d.textbbox((0, 0), title, font=f)
        x = (W - (x1 - x0)) / 2
        d.text((x + 4, 104), title, font=f, fill=(30, 24, 20))
        d.text((x, 98), title, font=f, fill=PARCHMENT)
        f2 = font(48)
        sub = "a story for Vellmoor"
        x0, y0, x1, y1 = d.textbbox((0, 0), sub, font=f2)
        d.text(((W - (x1 - x0)) / 2, 280), sub, font=f2, fill=(40, 34, 30))
    if sheet:  # where the save and load menus write their messages
        d.rounded_rectangle((720, 260, 1200, 820), 30, fill=(236, 228, 206, 255), outline=INK, width=4)
    save_jpeg(vignette(textured(img, seed, 0.05), 0.35), path)


def heron_room(path):
    """The taproom: peat fire, beams, a bench; calm wall to the right for the buttons."""
    img = to_image(vgradient(W, H, [(0, (70, 50, 36)), (0.7, (110, 80, 56)), (1, (60, 42, 30))])).convert("RGBA")
    d = ImageDraw.Draw(img)
    for k in range(6):
        y = 60 + k * 28
        d.rectangle((0, y + k * 90, W, y + k * 90 + 36), fill=(50, 34, 24))
    d.rectangle((140, 420, 760, 900), fill=(96, 90, 84), outline=INK, width=6)
    d.rectangle((240, 560, 660, 900), fill=(30, 20, 16), outline=INK, width=5)
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glow)
    for r, a in ((380, 40), (220, 70), (110, 200)):
        gd.ellipse((450 - r, 820 - r, 450 + r, 820 + r), fill=(255, 170, 70, a))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(30)))
    d = ImageDraw.Draw(img)
    for k in range(5):
        x = 330 + k * 60
        d.polygon([(x, 880), (x + 30, 760 - (k % 2) * 50), (x + 60, 880)], fill=(250, 160 + k * 12, 60))
    d.rectangle((0, 900, W, H), fill=(74, 52, 36))
    d.rectangle((60, 860, 1000, 900), fill=(120, 84, 52), outline=INK, width=4)
    save_jpeg(vignette(textured(img, 51, 0.06), 0.5), path)


def shrine_inside(path):
    img = to_image(vgradient(W, H, [(0, (84, 82, 88)), (1, (40, 38, 44))])).convert("RGBA")
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((260, 200, 820, 980), 280, fill=(56, 52, 58), outline=INK, width=8)
    d.ellipse((470, 380, 610, 540), fill=(150, 144, 134), outline=INK, width=5)  # the saint's worn face
    d.line((500, 460, 520, 460), fill=INK, width=4)
    d.line((560, 460, 580, 460), fill=INK, width=4)
    rng = np.random.default_rng(4)
    for _ in range(40):
        x = rng.uniform(300, 780)
        hgt = rng.uniform(20, 70)
        d.rectangle((x, 900 - hgt, x + 14, 900), fill=(236, 226, 200), outline=INK)
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((420, 760, 660, 920), fill=(255, 210, 120, 150))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(40)))
    d = ImageDraw.Draw(img)
    d.ellipse((532, 810, 548, 840), fill=(255, 230, 150))
    d.rectangle((0, 960, W, H), fill=(70, 66, 60))
    save_jpeg(vignette(textured(img, 61, 0.07), 0.5), path)


def landing(path):
    img = fen_scene(71, horizon=560)
    d = ImageDraw.Draw(img)
    causeway(d, (40, 420, 1100, 960), 900)
    d.polygon([(0, H), (0, 900), (900, 940), (1100, H)], fill=PEAT, outline=INK)
    save_jpeg(vignette(textured(img, 71, 0.05), 0.35), path)


def reed_paper(seed, band=None):
    """Pale grey-green paper, with a frame of reeds along its foot; `band` keeps the
    right of the screen from that column plain (where a portrait is drawn)."""
    img = textured(to_image(vgradient(W, H, [(0, (232, 232, 218)), (1, (214, 216, 196))])), seed, 0.05).convert("RGBA")
    d = ImageDraw.Draw(img)
    right = band if band else W
    d.rounded_rectangle((40, 40, right - 40, H - 40), 24, outline=(150, 156, 130), width=4)
    d.rounded_rectangle((56, 56, right - 56, H - 56), 18, outline=(190, 194, 170), width=2)
    reeds(d, 70, right - 70, H - 60, seed + 1, 70, colour=(176, 170, 130), count=90)
    return img


def dialogue_background(path):
    """Behind every dialogue: reed paper, the portrait band (the right 720 pixels)
    left plain."""
    save_jpeg(reed_paper(81, band=1200), path)


def credits_background(path):
    """Behind the credits: reed paper with the marker stones faint across its foot."""
    img = reed_paper(91)
    d = ImageDraw.Draw(img)
    for k in range(7):
        x = 300 + k * 220
        d.rounded_rectangle((x - 40, H - 190, x + 40, H - 140), 18, outline=(170, 172, 150), width=3)
    save_jpeg(img, path)


def coin(path):
    """380 x 240: a worn copper penny (drawn at half size by the coin count)."""
    img = Image.new("RGBA", (380, 240), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((90, 10, 310, 230), fill=(176, 104, 60), outline=INK, width=8)
    d.ellipse((120, 40, 280, 200), outline=(214, 150, 96), width=6)
    d.line((170, 150, 200, 80, 230, 150), fill=(120, 66, 36), width=10)  # a heron's legs and back
    textured(img, 95, 0.06).save(path, optimize=True)


def cog(path):
    """128 x 128, the pause button: a lantern."""
    img = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.arc((44, 4, 84, 40), 180, 360, fill=INK, width=6)
    d.rectangle((34, 24, 94, 34), fill=PEAT, outline=INK, width=3)
    d.rectangle((40, 34, 88, 104), fill=(250, 210, 120), outline=INK, width=5)
    d.line((64, 34, 64, 104), fill=INK, width=3)
    d.rectangle((34, 104, 94, 118), fill=PEAT, outline=INK, width=3)
    img.save(path, optimize=True)


PEOPLE = {
    "ysolde": dict(bg=((150, 110, 80), (60, 40, 30)), skin="ruddy", coat=(120, 60, 50), hair=(150, 90, 50),
                   style="bun", detail="apron"),
    "fennick": dict(bg=((110, 124, 128), (44, 50, 54)), skin="ruddy", coat=(70, 74, 60), hair=(200, 196, 186),
                    style="short", hat="cap", beard=(200, 196, 186)),
    "aud": dict(bg=((96, 96, 110), (36, 36, 44)), skin="fair", coat=(70, 60, 56), hair=(120, 120, 120),
                style="long", hat="hood", detail="cross"),
    "caddo": dict(bg=((120, 130, 100), (44, 50, 36)), skin="brown", coat=(90, 96, 70), hair=(40, 30, 24),
                  style="messy", freckles=True),
    "madoc": dict(bg=((140, 140, 110), (60, 60, 44)), skin="ruddy", coat=(150, 130, 100), hair=(120, 80, 50),
                  style="short", hat="straw", moustache=(120, 80, 50)),
    "jory": dict(bg=((90, 100, 130), (30, 34, 50)), skin="fair", coat=(140, 40, 40), hair=(200, 160, 90),
                 style="short", young=True, detail="chain"),
}


def main():
    images = os.path.join(STORY, "images")
    txts = os.path.join(STORY, "txts")
    menu(os.path.join(images, "MainMenu.jpg"), "The Fen Road", seed=1)
    menu(os.path.join(images, "GameMenu.jpg"), seed=2, dusk=True)
    menu(os.path.join(images, "SaveMenu.jpg"), seed=3, sheet=True)
    menu(os.path.join(images, "LoadMenu.jpg"), seed=4, sheet=True)
    heron_room(os.path.join(images, "Heron.jpg"))
    shrine_inside(os.path.join(images, "Shrine.jpg"))
    landing(os.path.join(images, "Causeway.jpg"))
    town(os.path.join(images, "Town.png"), os.path.join(txts, "Town.txt"))
    sky(os.path.join(images, "sky.jpg"))
    dialogue_background(os.path.join(images, "Dialogue.jpg"))
    credits_background(os.path.join(images, "Credits.jpg"))
    coin(os.path.join(images, "coin.png"))
    cog(os.path.join(images, "cog.png"))
    for key, p in PEOPLE.items():
        portraits.portrait(key, p, os.path.join(STORY, "speakers", key + ".jpg"))
    print("pictures written to", images, "and", os.path.join(STORY, "speakers"))


if __name__ == "__main__":
    main()
