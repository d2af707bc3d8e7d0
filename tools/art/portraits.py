"""Speaker portraits, 720 x 1080: a bust before an arched window, one recipe
per townsfolk (clothes, hair, headwear, beard and a telling detail)."""
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import GOLD, INK, textured, to_image, vgradient, vignette

W, H = 720, 1080
SKIN = {"fair": (238, 200, 170), "ruddy": (226, 170, 140), "warm": (200, 150, 110), "brown": (150, 104, 74)}

PEOPLE = {
    "elsbeth": dict(bg=((92, 110, 96), (40, 50, 44)), skin="fair", coat=(70, 96, 84), hair=(60, 40, 30),
                    style="bun", glasses=True, detail="quill"),
    "hob": dict(bg=((150, 170, 110), (70, 80, 50)), skin="ruddy", coat=(130, 100, 66), hair=(110, 74, 44),
                style="short", hat="straw", beard=(110, 74, 44)),
    "marta": dict(bg=((150, 90, 60), (60, 34, 24)), skin="warm", coat=(150, 50, 40), hair=(90, 50, 30),
                  style="short", hat="scarf", scarf=(190, 60, 50), detail="apron"),
    "anselm": dict(bg=((90, 84, 120), (36, 32, 50)), skin="fair", coat=(34, 30, 34), hair=(226, 226, 220),
                   style="fringe", detail="cross", collar=True),
    "bryn": dict(bg=((110, 110, 120), (44, 44, 52)), skin="ruddy", coat=(46, 74, 140), hair=(70, 50, 36),
                 style="short", hat="helmet", moustache=(90, 60, 40)),
    "osric": dict(bg=((110, 80, 120), (44, 30, 50)), skin="fair", coat=(110, 40, 90), hair=(150, 110, 70),
                  style="short", hat="cap", beard=(150, 110, 70), fur=True),
    "wenna": dict(bg=((80, 110, 90), (30, 44, 36)), skin="brown", coat=(60, 96, 60), hair=(170, 170, 166),
                  style="long", hat="hood", detail="herbs"),
    "tobin": dict(bg=((140, 130, 110), (60, 54, 44)), skin="fair", coat=(110, 110, 110), hair=(196, 110, 50),
                  style="messy", hat=None, freckles=True, young=True),
    "crane": dict(bg=((70, 80, 100), (24, 28, 40)), skin="fair", coat=(44, 44, 52), hair=(150, 150, 150),
                  style="short", hat="tall", detail="chain", stern=True),
}


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def portrait(key, p, path):
    top, bottom = p["bg"]
    img = to_image(vgradient(W, H, [(0, top), (1, bottom)])).convert("RGBA")
    d = ImageDraw.Draw(img)
    # an arched window behind the sitter
    d.rounded_rectangle((150, 90, 570, 760), 210, fill=shade(top, 1.35))
    d.rounded_rectangle((150, 90, 570, 760), 210, outline=shade(top, 0.6), width=14)
    d.line((360, 90, 360, 760), fill=shade(top, 0.6), width=10)
    d.line((150, 420, 570, 420), fill=shade(top, 0.6), width=10)
    skin = SKIN[p["skin"]]
    cx = 360
    hy = 440 if not p.get("young") else 480  # head centre
    hw, hh = (130, 165) if not p.get("young") else (118, 148)
    coat = p["coat"]
    # shoulders and body
    d.ellipse((40, hy + 230, 680, hy + 980), fill=coat, outline=INK, width=5)
    d.polygon([(cx - 60, hy + 120), (cx + 60, hy + 120), (cx + 70, hy + 270), (cx - 70, hy + 270)], fill=shade(skin, 0.85))
    if p.get("fur"):
        d.ellipse((120, hy + 220, 600, hy + 380), fill=(190, 170, 140), outline=INK, width=4)
    if p.get("collar"):
        d.rectangle((cx - 60, hy + 240, cx + 60, hy + 272), fill=(246, 246, 240), outline=INK, width=3)
    if p.get("detail") == "apron":
        d.rectangle((cx - 150, hy + 420, cx + 150, H), fill=(236, 226, 200), outline=INK, width=4)
    # hair behind the head
    hair = p["hair"]
    if p["style"] == "long":
        d.rounded_rectangle((cx - hw - 30, hy - hh + 10, cx + hw + 30, hy + hh + 150), 120, fill=hair, outline=INK, width=4)
    if p["style"] == "bun":
        d.ellipse((cx - 70, hy - hh - 90, cx + 70, hy - hh + 40), fill=hair, outline=INK, width=4)
    if p.get("hat") == "hood":
        d.rounded_rectangle((cx - hw - 60, hy - hh - 50, cx + hw + 60, hy + hh + 240), 170, fill=shade(coat, 0.8), outline=INK, width=5)
        d.rounded_rectangle((cx - hw - 20, hy - hh - 10, cx + hw + 20, hy + hh + 120), 140, fill=shade(coat, 0.45))
    # ears and head
    for s in (-1, 1):
        d.ellipse((cx + s * hw - 24, hy - 10, cx + s * hw + 24, hy + 60), fill=shade(skin, 0.92), outline=INK, width=3)
    d.ellipse((cx - hw, hy - hh, cx + hw, hy + hh), fill=skin, outline=INK, width=5)
    d.ellipse((cx - hw + 30, hy + 30, cx - hw + 80, hy + 80), fill=shade(skin, 1.0) if p["skin"] == "brown" else (240, 170, 150))
    d.ellipse((cx + hw - 80, hy + 30, cx + hw - 30, hy + 80), fill=shade(skin, 1.0) if p["skin"] == "brown" else (240, 170, 150))
    # hair on top
    if p["style"] in ("short", "bun", "long"):
        d.chord((cx - hw - 4, hy - hh - 6, cx + hw + 4, hy + hh * 0.5), 180, 360, fill=hair, outline=INK, width=4)
    elif p["style"] == "fringe":
        for s in (-1, 1):
            d.ellipse((cx + s * hw - 40, hy - 60, cx + s * hw + 40, hy + 40), fill=hair, outline=INK, width=3)
    elif p["style"] == "messy":
        for k in range(9):
            x = cx - hw + k * hw / 4
            d.polygon([(x - 30, hy - hh + 70), (x + 8, hy - hh - 40 - (k % 3) * 14), (x + 40, hy - hh + 70)], fill=hair, outline=INK)
        d.chord((cx - hw, hy - hh, cx + hw, hy + hh * 0.2), 180, 360, fill=hair)
    # eyes, brows, nose, mouth
    ey = hy + 5
    for s in (-1, 1):
        ex = cx + s * 52
        d.ellipse((ex - 20, ey - 12, ex + 20, ey + 12), fill=(250, 248, 240), outline=INK, width=2)
        d.ellipse((ex - 9, ey - 9, ex + 9, ey + 9), fill=(60, 50, 40))
        by = ey - 36
        tilt = 10 if p.get("stern") else -4
        d.line((ex - 28, by + (tilt if s < 0 else -tilt) * 0 + (tilt if s > 0 else 0), ex + 28, by + (tilt if s < 0 else 0)),
               fill=shade(hair, 0.7), width=8)
    if p.get("glasses"):
        for s in (-1, 1):
            d.ellipse((cx + s * 52 - 32, ey - 28, cx + s * 52 + 32, ey + 28), outline=(90, 70, 40), width=5)
        d.line((cx - 20, ey - 4, cx + 20, ey - 4), fill=(90, 70, 40), width=5)
    d.line((cx, ey + 20, cx - 14, ey + 70, cx + 6, ey + 74), fill=shade(skin, 0.6), width=5)
    my = hy + 110
    if p.get("stern"):
        d.line((cx - 36, my, cx + 36, my), fill=(120, 50, 50), width=6)
    else:
        d.arc((cx - 44, my - 30, cx + 44, my + 16), 20, 160, fill=(140, 50, 50), width=7)
    if p.get("freckles"):
        rng = np.random.default_rng(3)
        for _ in range(24):
            fx, fy = cx + rng.uniform(-90, 90), ey + rng.uniform(30, 70)
            d.ellipse((fx - 3, fy - 3, fx + 3, fy + 3), fill=(190, 120, 80))
    if p.get("beard"):
        b = p["beard"]
        d.chord((cx - hw + 6, hy - 10, cx + hw - 6, hy + hh + 70), 0, 180, fill=b, outline=INK, width=4)
        d.ellipse((cx - 40, my - 22, cx + 40, my + 14), fill=(140, 50, 50))
    if p.get("moustache"):
        m = p["moustache"]
        d.polygon([(cx - 70, my + 6), (cx, my - 30), (cx + 70, my + 6), (cx, my - 10)], fill=m, outline=INK)
    # headwear
    hat = p.get("hat")
    if hat == "straw":
        d.ellipse((cx - hw - 110, hy - hh + 10, cx + hw + 110, hy - hh + 90), fill=(220, 190, 110), outline=INK, width=4)
        d.rounded_rectangle((cx - hw + 10, hy - hh - 80, cx + hw - 10, hy - hh + 50), 50, fill=(226, 198, 120), outline=INK, width=4)
        d.rectangle((cx - hw + 12, hy - hh + 10, cx + hw - 12, hy - hh + 36), fill=(150, 60, 40))
    elif hat == "scarf":
        d.chord((cx - hw - 16, hy - hh - 20, cx + hw + 16, hy + hh * 0.4), 180, 360, fill=p["scarf"], outline=INK, width=4)
        for k in range(6):
            d.ellipse((cx - hw + 20 + k * 40, hy - hh + 30, cx - hw + 34 + k * 40, hy - hh + 44), fill=(240, 220, 180))
    elif hat == "helmet":
        d.ellipse((cx - hw - 70, hy - hh + 40, cx + hw + 70, hy - hh + 110), fill=(170, 172, 180), outline=INK, width=4)
        d.chord((cx - hw + 4, hy - hh - 60, cx + hw - 4, hy - hh + 160), 180, 360, fill=(190, 192, 200), outline=INK, width=4)
        d.line((cx, hy - hh - 56, cx, hy - hh + 60), fill=(140, 142, 150), width=6)
    elif hat == "cap":
        d.ellipse((cx - hw - 30, hy - hh - 70, cx + hw + 40, hy - hh + 70), fill=(90, 30, 80), outline=INK, width=4)
        d.line((cx + 60, hy - hh - 30, cx + 200, hy - hh - 150), fill=(240, 230, 210), width=14)
    elif hat == "tall":
        d.rectangle((cx - hw + 10, hy - hh - 200, cx + hw - 10, hy - hh + 40), fill=(30, 30, 36), outline=INK, width=4)
        d.ellipse((cx - hw - 50, hy - hh + 10, cx + hw + 50, hy - hh + 70), fill=(30, 30, 36), outline=INK, width=4)
        d.rectangle((cx - hw + 12, hy - hh - 10, cx + hw - 12, hy - hh + 16), fill=(140, 30, 30))
    # details
    det = p.get("detail")
    if det == "cross":
        d.line((cx, hy + 300, cx, hy + 420), fill=GOLD, width=12)
        d.line((cx - 40, hy + 340, cx + 40, hy + 340), fill=GOLD, width=12)
    elif det == "chain":
        for k in range(11):
            a = np.pi * (0.15 + 0.7 * k / 10)
            x, y = cx + 190 * np.cos(a), hy + 250 + 150 * np.sin(a)
            d.ellipse((x - 16, y - 16, x + 16, y + 16), fill=GOLD, outline=INK, width=2)
    elif det == "quill":
        d.polygon([(520, 1000), (640, 640), (660, 650), (536, 1004)], fill=(246, 244, 236), outline=INK)
    elif det == "herbs":
        for k in range(5):
            x = 470 + k * 30
            d.line((x, 1080, x + 20, 860), fill=(70, 120, 60), width=8)
            d.ellipse((x + 8, 840, x + 34, 870), fill=(160, 110, 190))
    img = vignette(textured(img, zlib.crc32(key.encode()) % 1000, 0.05), 0.5)
    img.convert("RGB").save(path, quality=85)


def render(folder):
    for key, p in PEOPLE.items():
        portrait(key, p, f"{folder}/{key}.jpg")
