"""Menu backgrounds, each generated from its button file: a scene for the
menu, and every button's label drawn as a plaque exactly at its rectangle."""
import math
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from paint import (GOLD, INK, font, grain, hgradient, noise, plaque, read_buttons,
                   shadowed, text_center, textured, to_image, vgradient, vignette)

W, H = 1920, 1080


def title(img, text, box, size=120, color=(250, 236, 200), shadow=(30, 16, 8)):
    d = ImageDraw.Draw(img)
    text_center(d, box, text, size, color, True, shadow)


def moor_scene(seed=1, dusk=True):
    sky = vgradient(W, H, [(0, (46, 40, 82)), (0.35, (150, 96, 120)), (0.55, (238, 160, 110)),
                           (0.62, (250, 206, 150)), (1, (60, 50, 60))])
    img = to_image(sky).convert("RGBA")
    d = ImageDraw.Draw(img)
    xs = np.arange(W)
    for base, amp, col, s in ((640, 70, (92, 70, 104), 1), (720, 60, (70, 58, 80), 2),
                              (820, 70, (52, 46, 58), 3), (930, 50, (36, 32, 40), 4)):
        n = noise(W, 1, 6, s + seed)[0]
        ys = base - amp * n - 20 * np.sin(xs / 220.0 + s)
        d.polygon([(0, H)] + list(zip(xs.tolist(), ys.tolist())) + [(W, H)], fill=col)
    # the town on its hill, a silhouette with lit windows
    rng = np.random.default_rng(seed)
    for k in range(16):
        x = 260 + k * 48 + rng.integers(-8, 8)
        h = rng.integers(40, 90)
        y = 700 - h - 20 * math.sin(k / 3.0)
        d.rectangle((x, y, x + 44, 760), fill=(40, 30, 40))
        d.polygon([(x - 6, y), (x + 22, y - 30), (x + 50, y)], fill=(40, 30, 40))
        if rng.random() < 0.7:
            d.rectangle((x + 16, y + 16, x + 26, y + 28), fill=(255, 196, 110))
    d.rectangle((300, 520, 330, 700), fill=(40, 30, 40))  # church spire
    d.polygon([(292, 520), (315, 440), (338, 520)], fill=(40, 30, 40))
    d.ellipse((1500, 330, 1600, 430), fill=(255, 222, 170))
    return textured(img, seed + 30, 0.04)


def board_scene(seed):
    """Dark panelled wood, used behind the pause, options and ledger menus."""
    base = hgradient(W, H, [(0, (58, 38, 26)), (0.5, (78, 52, 34)), (1, (56, 36, 24))])
    grainy = noise(W, H, 4, seed) * 0.3 + np.asarray(
        Image.fromarray((np.random.default_rng(seed).random((H // 8, 12)) * 255).astype(np.uint8))
        .resize((W, H), Image.BICUBIC), np.float32) / 255 * 0.25
    base *= (0.8 + grainy)[:, :, None]
    img = to_image(base).convert("RGBA")
    d = ImageDraw.Draw(img)
    for x in range(0, W, 240):  # planks
        d.line((x, 0, x, H), fill=(34, 22, 14), width=4)
    return vignette(textured(img, seed, 0.05), 0.6).convert("RGBA")


def parchment_sheet(img, box, seed):
    l, t, r, b = box
    w, h = int(r - l), int(b - t)
    shadowed(img, lambda d, f: d.rectangle(box, fill=f), (10, 14), 16, 160)
    sheet = textured(to_image(vgradient(w, h, [(0, (242, 229, 196)), (1, (226, 206, 164))])), seed, 0.05)
    img.paste(sheet, (int(l), int(t)))
    ImageDraw.Draw(img).rectangle(box, outline=(120, 90, 50), width=3)


def notice_sheet(img):
    """A pale notice pinned under the Town Hall's title. The reputation report runs
    past the right edge of the result panel at its second line; here it stays
    readable, black on paper rather than on the dark wall."""
    parchment_sheet(img, (1490, 185, 1890, 320), 71)
    d = ImageDraw.Draw(img)
    for x in (1510, 1870):
        d.ellipse((x - 7, 197, x + 7, 211), fill=(150, 40, 36), outline=INK, width=2)
    # The charter's rule on guards, in a brown ink that reads from across the room
    # (the place's results are written in the panel below, never over it).
    faded = (96, 66, 38)
    text_center(d, (1500, 214, 1880, 244), "By the Duke's Charter", 26, faded, True)
    for k, line in enumerate(("The town shall keep six guards at the least,",
                              "and one for every twenty souls at the most.")):
        text_center(d, (1500, 250 + k * 28, 1880, 276 + k * 28), line, 21, faded, False)


def interior(kind, seed):
    """A simple painted view of each place on the left of the screen."""
    palettes = {"Church": [(0, (70, 66, 86)), (1, (36, 32, 46))],
                "Barracks": [(0, (96, 92, 88)), (1, (50, 46, 44))],
                "TownHall": [(0, (120, 86, 56)), (1, (60, 40, 28))],
                "Tavern": [(0, (96, 60, 36)), (1, (42, 26, 16))],
                "Market": [(0, (140, 190, 230)), (0.6, (230, 220, 190)), (1, (150, 120, 80))]}
    img = to_image(vgradient(W, H, palettes[kind])).convert("RGBA")
    d = ImageDraw.Draw(img)
    if kind == "Church":
        for k, x in enumerate((120, 480, 840)):
            d.rounded_rectangle((x, 180, x + 220, 700), 110, fill=(30, 26, 36))
            # the panes are cut to the window's arch, so none pokes out of its round ends
            glass = Image.new("RGBA", (W, H), (0, 0, 0, 0))
            g = ImageDraw.Draw(glass)
            cols = [(180, 40, 50), (50, 90, 170), (220, 180, 60), (60, 140, 80)]
            for j in range(8):
                for i in range(3):
                    c = cols[(i + j + k) % 4]
                    g.rectangle((x + 20 + i * 62, 240 + j * 56, x + 76 + i * 62, 290 + j * 56), fill=c)
            arch = Image.new("L", (W, H), 0)
            ImageDraw.Draw(arch).rounded_rectangle((x + 12, 192, x + 208, 688), 98, fill=255)
            img.paste(glass, (0, 0), Image.composite(glass, Image.new("RGBA", (W, H)), arch))
            d.rounded_rectangle((x, 180, x + 220, 700), 110, outline=(200, 180, 140), width=10)
        for j in range(4):
            y = 780 + j * 70
            d.rectangle((60, y, 1100, y + 26), fill=(96, 62, 38), outline=INK)
        d.rectangle((0, 990, W, H), fill=(60, 52, 50))
    elif kind == "Barracks":
        for yy in range(0, H, 60):
            off = 0 if (yy // 60) % 2 else 70
            for xx in range(-off, 1200, 140):
                d.rectangle((xx, yy, xx + 136, yy + 56), fill=(120 + (xx * 7 + yy) % 20, 114, 106), outline=(70, 66, 62))
        for k in range(6):  # a spear rack
            x = 180 + k * 70
            d.line((x, 260, x, 860), fill=(110, 76, 44), width=10)
            d.polygon([(x - 14, 262), (x, 200), (x + 14, 262)], fill=(190, 190, 196), outline=INK)
        d.rectangle((140, 600, 600, 630), fill=(90, 60, 36), outline=INK)
        d.ellipse((760, 300, 1060, 600), fill=(46, 74, 140), outline=INK, width=8)  # shield
        d.polygon([(910, 330), (1020, 450), (910, 570), (800, 450)], fill=(210, 180, 90))
    elif kind == "TownHall":
        for x in (60, 420):
            d.rectangle((x, 120, x + 320, 900), fill=(70, 44, 28), outline=INK, width=4)
            for j in range(6):
                y = 150 + j * 125
                d.line((x, y + 110, x + 320, y + 110), fill=(40, 26, 16), width=8)
                bx = x + 14
                rng = np.random.default_rng(j + x)
                while bx < x + 300:
                    bw = int(rng.integers(18, 34))
                    c = tuple(int(v) for v in rng.choice([(140, 40, 40), (50, 80, 60), (150, 120, 60), (60, 60, 110)]))
                    d.rectangle((bx, y + 20 + rng.integers(0, 20), bx + bw, y + 108), fill=c, outline=INK)
                    bx += bw + 3
        d.rectangle((800, 700, 1150, 760), fill=(110, 70, 40), outline=INK, width=4)  # desk
        d.rectangle((840, 640, 1000, 700), fill=(236, 222, 186), outline=INK, width=2)
        d.line((1030, 600, 1070, 700), fill=(240, 240, 240), width=5)
    elif kind == "Tavern":
        for x in range(0, 1200, 300):
            d.rectangle((x, 0, x + 40, H), fill=(60, 38, 22))
        d.rectangle((0, 120, 1200, 160), fill=(60, 38, 22))
        d.rectangle((140, 420, 640, 900), fill=(110, 100, 96), outline=INK, width=4)  # hearth
        d.rounded_rectangle((220, 560, 560, 900), 60, fill=(30, 20, 16))
        glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse((200, 580, 580, 960), fill=(255, 140, 40, 200))
        img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(50)))
        d = ImageDraw.Draw(img)
        for k in range(5):
            d.polygon([(280 + k * 55, 900), (305 + k * 55, 760 - (k % 2) * 60), (330 + k * 55, 900)], fill=(255, 190, 60))
        for k, (x, y) in enumerate(((760, 700), (900, 700), (830, 580))):
            d.rounded_rectangle((x, y, x + 120, y + 140), 30, fill=(130, 84, 46), outline=INK, width=3)
            d.line((x, y + 40, x + 120, y + 40), fill=(60, 50, 46), width=6)
            d.line((x, y + 100, x + 120, y + 100), fill=(60, 50, 46), width=6)
    elif kind == "Market":
        d.rectangle((0, 760, W, H), fill=(170, 150, 112))
        cols = [((196, 60, 50), (240, 226, 200)), ((46, 90, 150), (240, 226, 200)), ((70, 130, 70), (240, 226, 200))]
        for k, x in enumerate((40, 420, 800)):
            for s in range(8):
                c = cols[k][s % 2]
                d.rectangle((x + s * 42, 340, x + s * 42 + 42, 440), fill=c)
            d.rectangle((x, 340, x + 336, 440), outline=INK, width=3)
            d.rectangle((x + 10, 440, x + 24, 860), fill=(90, 60, 36))
            d.rectangle((x + 312, 440, x + 326, 860), fill=(90, 60, 36))
            d.rectangle((x, 700, x + 336, 760), fill=(150, 104, 64), outline=INK, width=3)
            for j in range(7):
                d.ellipse((x + 20 + j * 44, 660, x + 58 + j * 44, 700),
                          fill=[(220, 120, 40), (160, 40, 40), (230, 200, 90), (120, 160, 60)][(j + k) % 4], outline=INK)
    img = vignette(textured(img, seed, 0.05), 0.5).convert("RGBA")
    # the button column sits on a dark band on the right
    band = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(band).rectangle((1150, 0, W, H), fill=(20, 12, 8, 170))
    img.alpha_composite(band.filter(ImageFilter.GaussianBlur(20)))
    return img


def dice_table(seed):
    base = hgradient(W, H, [(0, (74, 46, 26)), (0.5, (104, 66, 38)), (1, (72, 44, 24))])
    rows = Image.fromarray((np.random.default_rng(seed).random((H // 6, 10)) * 255).astype(np.uint8))
    streak = np.asarray(rows.resize((W, H), Image.BICUBIC), np.float32) / 255
    base *= (0.82 + 0.3 * streak)[:, :, None]
    img = to_image(base).convert("RGBA")
    d = ImageDraw.Draw(img)
    for y in range(0, H, 180):
        d.line((0, y, W, y), fill=(44, 26, 14), width=4)
    # a felt for the throws, edged in brass, leaving room for the message at the right
    d.rounded_rectangle((70, 60, 1480, 930), 40, fill=(38, 80, 54), outline=(180, 140, 70), width=8)
    felt = textured(Image.new("RGB", (1380, 840), (38, 80, 54)), seed + 1, 0.07)
    mask = Image.new("L", felt.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, 1379, 839), 34, fill=255)
    img.paste(felt, (85, 75), mask)
    d.line((110, 500, 1440, 500), fill=(200, 180, 120), width=2)
    f = font(34, False)
    d.text((110, 90), "The other player", font=f, fill=(210, 196, 150))
    d.text((1440, 910), "You", font=f, fill=(210, 196, 150), anchor="rs")
    # the rules of the table, where every newcomer looks first
    parchment_sheet(img, (1515, 40, 1905, 300), 62)
    d = ImageDraw.Draw(img)
    d.text((1535, 58), "The Rules of the Table", font=font(30, True), fill=(92, 60, 30))
    for i, line in enumerate(("The stake is one coin a throw.",
                              "He throws his two dice first,",
                              "then you throw yours.",
                              "The higher total takes the coin;",
                              "equal totals, no one wins.",
                              "Leave once he has thrown,",
                              "and your coin is his.")):
        d.text((1535, 100 + 27 * i), line, font=font(24, False), fill=(60, 40, 22))
    # the message is written at (4W/5, H/3): a slate for up to three lines
    parchment_sheet(img, (1515, 330, 1905, 470), 61)
    d = ImageDraw.Draw(img)
    # candle
    d.rectangle((1700, 620, 1760, 820), fill=(236, 226, 200), outline=INK, width=2)
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((1600, 480, 1860, 700), fill=(255, 200, 100, 150))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(40)))
    d = ImageDraw.Draw(img)
    d.polygon([(1718, 620), (1730, 560), (1742, 620)], fill=(255, 210, 90))
    d.ellipse((1660, 810, 1800, 850), fill=(150, 120, 60), outline=INK, width=2)
    return vignette(textured(img, seed, 0.04), 0.45).convert("RGBA")


def save_menu(img, buttons, path, style="wood", night=False):
    """The menu with its buttons; with `night`, also PATH.Night.jpg: the same room by
    candlelight, its buttons as bright as by day."""
    if night:
        dark = at_night(img.copy())
        for i, b in enumerate(buttons):
            plaque(dark, b["box"], b["label"], i + 3, style)
        dark.convert("RGB").save(path[:-len(".jpg")] + ".Night.jpg", quality=85)
    for i, b in enumerate(buttons):
        plaque(img, b["box"], b["label"], i + 3, style)
    img.convert("RGB").save(path, quality=85)


def at_night(img):
    """Darkened toward a moonlit blue, with a warm pool of light in the lower middle."""
    rgb = np.asarray(img.convert("RGB"), np.float32) / 255
    h, w = rgb.shape[:2]
    ys, xs = np.mgrid[0:h, 0:w]
    glow = np.exp(-(((xs - w * 0.3) / (w * 0.35)) ** 2 + ((ys - h * 0.75) / (h * 0.45)) ** 2))[:, :, None]
    moon = rgb * np.array([0.30, 0.34, 0.52], np.float32)
    candle = rgb * np.array([0.75, 0.55, 0.35], np.float32)
    out = moon * (1 - 0.6 * glow) + candle * 0.6 * glow
    return Image.fromarray((np.clip(out, 0, 1) * 255).astype(np.uint8)).convert("RGBA")


PLACE_TITLES = {"Church": "Church of Saint Wendel", "Barracks": "The Barracks",
                "TownHall": "The Town Hall", "Tavern": "The Drowned Lantern", "Market": "The Market"}


def render(txts, images):
    def btn(name):
        return read_buttons(f"{txts}/{name}.txt")

    img = moor_scene(1)
    title(img, "Vellmoor", (80, 120, 1000, 340), 200)
    title(img, "a reeve, a moor, and a town that refuses to give up", (80, 330, 1000, 400), 40, (250, 232, 200))
    save_menu(img, btn("MainMenu"), f"{images}/MainMenu.jpg")

    img = board_scene(2)
    title(img, "The Reeve Rests", (560, 40, 1360, 170), 90)
    save_menu(img, btn("GameMenu"), f"{images}/GameMenu.jpg")

    img = board_scene(3)
    title(img, "Options", (560, 80, 1360, 240), 110)
    title(img, "The town's musicians take requests, within reason.", (460, 900, 1460, 980), 36, (230, 214, 180))
    save_menu(img, btn("Options"), f"{images}/Options.jpg")

    for name, head, note in (("SaveMenu", "Write the Ledger", "Choose a ledger to write the town's story into."),
                             ("LoadMenu", "Open a Ledger", "Choose a ledger to take up the story where it stopped.")):
        img = board_scene(4 if name == "SaveMenu" else 5)
        title(img, head, (100, 60, 1100, 200), 100)
        # the clerk's message is written from the centre of the screen: a sheet for it,
        # below the plates the game puts right of the three slots
        parchment_sheet(img, (930, 510, 1800, 680), 8)
        d = ImageDraw.Draw(img)
        d.text((960, 645), note, font=font(26, False), fill=(110, 84, 50))
        save_menu(img, btn(name), f"{images}/{name}.jpg", "parchment")

    for i, (name, head) in enumerate(PLACE_TITLES.items()):
        img = interior(name, 40 + i)
        title(img, head, (1180, 40, 1900, 160), 70)
        if name == "TownHall":
            notice_sheet(img)
        save_menu(img, btn(name), f"{images}/{name}.jpg", night=True)

    img = dice_table(60)
    save_menu(img, btn("DiceGame"), f"{images}/DiceGame.jpg", night=True)
