#!/usr/bin/env python3
"""Reads text off screenshots for the window check, through ImageMagick.

    ink.py red PNG           prints how many pixels wide the red text in PNG
                             is, from its first red column to its last
    ink.py labels PNG FONT   checks, in a screenshot of the main window's
                             client area, that every label of the grid and the
                             button's caption is drawn whole in the font file
                             FONT at 11 pixels; names each one that is not and
                             exits 1
"""

import subprocess
import sys

# The grid stands at 8,8 with a frame of one pixel; its cells are 64 by 24
# pixels, the grid line included. The button stands at 296,168, 75 by 25.
GRID_ORIGIN = 9
CELL_WIDTH, CELL_HEIGHT = 63, 23
LABELS = [("Кухни А", 1, 0), ("Кухни В", 2, 0), ("Штамповка", 0, 1), ("Отделка", 0, 2),
          ("Сборка А", 0, 3), ("Сборка B", 0, 4)]
BUTTON = ("Расчитать", 296 + 3, 168 + 3, 75 - 6, 25 - 6)  # inside its frame
# Hinting moves a glyph edge by a pixel; a cut letter costs more, and the
# system's default sans serif is wider by 5 pixels or more.
TOLERANCE = 2


def pixels(png, crop=None, colorspace="gray"):
    """Width, height and the 8-bit pixels, row by row, of PNG or of its crop
    "WxH+X+Y": one byte a pixel in gray, three in rgb."""
    source = ["convert", png] + (["-crop", crop, "+repage"] if crop else [])
    size = subprocess.run(source + ["-format", "%w %h", "info:"], capture_output=True,
                          check=True, text=True).stdout.split()
    raw = subprocess.run(source + ["-depth", "8"] +
                         (["-colorspace", "gray", "gray:-"] if colorspace == "gray" else ["rgb:-"]),
                         capture_output=True, check=True).stdout
    return int(size[0]), int(size[1]), raw


def ink_columns(png, x, y, width, height):
    """The first and last column, within the crop, that hold a dark pixel."""
    w, h, raw = pixels(png, f"{width}x{height}+{x}+{y}")
    columns = [c for c in range(w) if any(raw[r * w + c] < 128 for r in range(h))]
    return (columns[0], columns[-1], w) if columns else None


def set_width(text, font):
    """How wide ImageMagick sets `text` in `font` at 11 pixels: its pixels at
    least half dark, as ink_columns counts them."""
    return int(subprocess.run(
        ["convert", "-background", "white", "-fill", "black", "-font", font, "-pointsize", "11",
         "-density", "72", "label:" + text, "-colorspace", "gray", "-threshold", "50%", "-trim",
         "-format", "%w", "info:"],
        capture_output=True, check=True, text=True).stdout)


def check(text, found, font):
    if found is None:
        return f"{text}: nothing drawn"
    first, last, width = found
    shown, expected = last - first + 1, set_width(text, font)
    if last >= width - 1:
        return f"{text}: runs into the edge it is cut at ({shown} pixels shown)"
    if first == 0:
        return f"{text}: starts at the edge it is cut at"
    if abs(shown - expected) > TOLERANCE:
        return f"{text}: {shown} pixels wide, {expected} in the expected face"
    return None


def check_labels(png, font):
    problems = []
    for text, column, row in LABELS:
        found = ink_columns(png, GRID_ORIGIN + column * (CELL_WIDTH + 1),
                            GRID_ORIGIN + row * (CELL_HEIGHT + 1), CELL_WIDTH, CELL_HEIGHT)
        problems.append(check(text, found, font))
    text, x, y, width, height = BUTTON
    problems.append(check(text, ink_columns(png, x, y, width, height), font))
    problems = [p for p in problems if p]
    for problem in problems:
        print("ink.py: " + problem, file=sys.stderr)
    return 1 if problems else 0


def red_width(png):
    w, h, raw = pixels(png, colorspace="rgb")

    def red(r, c):
        i = 3 * (r * w + c)
        return raw[i] > 150 and raw[i + 1] < 100 and raw[i + 2] < 100

    columns = [c for c in range(w) if any(red(r, c) for r in range(h))]
    return columns[-1] - columns[0] + 1 if columns else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "red":
        print(red_width(argv[2]))
        return 0
    if len(argv) == 4 and argv[1] == "labels":
        return check_labels(argv[2], argv[3])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
