"""Renders every picture of the game into data/images and data/speakers."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import menus  # noqa: E402
import portraits  # noqa: E402
import props  # noqa: E402
import layers  # noqa: E402
import endings  # noqa: E402
import town  # noqa: E402

root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
data = os.path.join(root, "data")
images = os.path.join(data, "images")
os.makedirs(os.path.join(images, "DiceGame"), exist_ok=True)
os.makedirs(os.path.join(data, "speakers"), exist_ok=True)

menus.render(os.path.join(data, "txts"), images)
town.sky(os.path.join(images, "sky.jpg"))
os.makedirs(os.path.join(images, "Sky"), exist_ok=True)
town.night_sky(os.path.join(images, "Sky", "Night.png"))
geometry = town.town(os.path.join(images, "Town.png"), os.path.join(data, "txts", "Town.txt"))
layers.render(os.path.join(images, "Town"), os.path.join(images, "Town.png"), geometry)
endings.render(os.path.join(images, "Town"), geometry)
props.coin(os.path.join(images, "coin.png"))
props.cog(os.path.join(images, "cog.png"))
props.action_panel(os.path.join(images, "Action.png"))
props.dice(os.path.join(images, "DiceGame"))
props.clock_plaque(os.path.join(images, "Clock.png"))
props.history_panel(os.path.join(images, "History.png"))
props.menu_plate(os.path.join(images, "MenuPlate.png"))
props.dialogue_background(os.path.join(images, "Dialogue.jpg"))
props.credits_background(os.path.join(images, "Credits.jpg"))
portraits.render(os.path.join(data, "speakers"))
print("pictures written to", images, "and", os.path.join(data, "speakers"))
