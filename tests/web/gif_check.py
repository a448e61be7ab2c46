"""Reads GIF files with decoders we did not write, for the browser tests, and prints JSON.

  gif_check.py info FILE            giflib's image count and screen size, Pillow's version,
                                    size and frame count
  gif_check.py compare A B ROWS     the pixels of A and B (as Pillow decodes them) that differ
                                    above the last ROWS rows (the text line), and below them
  gif_check.py differs A B          how many pixels of two pictures of one size differ
"""

import json
import pathlib
import sys

from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from giflib_slurp import slurp  # noqa: E402


def giflib(path):
    try:
        return slurp(path)
    except ValueError as error:
        raise SystemExit(str(error)) from None


def info(path):
    with Image.open(path) as image:
        result = {"format": image.format, "version": image.info.get("version", b"").decode(),
                  "size": list(image.size), "frames": getattr(image, "n_frames", 1),
                  "duration": image.info.get("duration")}
    result["giflib"] = giflib(path)
    return result


def rgb(path):
    with Image.open(path) as image:
        return image.size, image.convert("RGB").load()


def compare(first, second, rows):
    (width, height), a = rgb(first)
    size_b, b = rgb(second)
    if (width, height) != size_b:
        return {"sizes": [[width, height], list(size_b)]}
    above = below = 0
    first_differing = None
    for y in range(height):
        for x in range(width):
            if a[x, y] != b[x, y]:
                if y < height - rows:
                    above += 1
                    if first_differing is None:
                        first_differing = [x, y, a[x, y], b[x, y]]
                else:
                    below += 1
    return {"above": above, "below": below, "first": first_differing, "size": [width, height]}


def main():
    command = sys.argv[1]
    if command == "info":
        print(json.dumps(info(sys.argv[2])))
    elif command == "compare":
        print(json.dumps(compare(sys.argv[2], sys.argv[3], int(sys.argv[4]))))
    elif command == "differs":
        print(json.dumps(compare(sys.argv[2], sys.argv[3], 0)))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
