#!/usr/bin/python3
"""Cuts font files down, in place, to the characters a story can show, so the page
downloads a few hundred kilobytes less before the first menu:

    subset-fonts.py DATA FONT...
    subset-fonts.py --any-story FONT...

Kept: every character of DATA's text files (read as the game reads them: UTF-8
where a line is well-formed UTF-8, else Latin-1), every non-ASCII character of the
game's own messages (the src/ folder beside this tool), ASCII and Latin-1 (what a
story file read as Latin-1 can hold), and the replacement character. The game takes
no typed text, so nothing else can be shown. With --any-story (the faces of the page
that plays any story file, whose text is not known beforehand) DATA's characters
give way to the alphabets of Europe's languages: the Latin blocks, Greek and
Cyrillic, with the punctuation, currency signs, arrows and shapes stories use. The faces keep their names and layout
features; their hinting instructions are left out (FreeType hints them itself).
Uses Debian's python3-fonttools."""
import os
import sys

from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCKS = [(0x20, 0x7E), (0xA0, 0xFF), (0xFFFD, 0xFFFD)]
ANY_STORY = [(0x100, 0x24F), (0x2B0, 0x36F), (0x370, 0x3FF), (0x400, 0x52F), (0x1E00, 0x1FFF),
             (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x215F), (0x2190, 0x21FF),
             (0x2500, 0x25FF), (0x2600, 0x266F)]


def line_text(line):
    try:
        return line.decode("utf-8")
    except UnicodeDecodeError:
        return line.decode("latin-1")


def characters_in(folder, endings):
    found = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(endings):
                with open(os.path.join(root, name), "rb") as f:
                    for line in f.read().split(b"\n"):
                        found.update(line_text(line))
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    data, fonts = sys.argv[1], sys.argv[2:]
    if data == "--any-story":
        wanted = set()
        for first, last in ANY_STORY:
            wanted.update(range(first, last + 1))
    else:
        wanted = {ord(c) for c in characters_in(data, (".txt",)) if ord(c) >= 0x20}
    source = os.path.join(HERE, "..", "..", "src")
    wanted |= {ord(c) for c in characters_in(source, (".cpp", ".h")) if ord(c) > 0x7E}
    for first, last in BLOCKS:
        wanted.update(range(first, last + 1))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # FreeType's own hinting draws them as well at the game's sizes, and the faces'
    # instructions are a third of their bytes.
    options.hinting = False
    options.notdef_outline = True
    options.glyph_names = False
    for path in fonts:
        before = os.path.getsize(path)
        font = subset.load_font(path, options, lazy=False)  # read whole: it is saved over
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=wanted)
        cutter.subset(font)
        subset.save_font(font, path, options)
        print("%s: %d characters kept, %d -> %d bytes" % (os.path.basename(path), len(wanted), before,
                                                         os.path.getsize(path)), file=sys.stderr)


if __name__ == "__main__":
    main()
