#!/usr/bin/env python3
"""Draws Velnora's application icon, assets/icons/velnora.svg: the product
emblem of the start screen alone on a transparent 128 x 128 square. The build
renders the PNG sizes of the hicolor icon theme from it.

    python3 assets/tools/make_icon.py

Standard library only.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from velnora_art import shapes as sh  # noqa: E402
from velnora_art.svgkit import Svg  # noqa: E402

SIZE = 128


class IconSvg(Svg):
    """A square picture: the screen pictures' output with the icon's own frame."""

    def render(self):
        text = super().render()
        head, rest = text.split("\n", 1)
        square = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                  f'viewBox="0 0 {SIZE} {SIZE}" version="1.2" baseProfile="tiny">')
        assert head.startswith("<svg ")
        return square + "\n" + rest


def main():
    doc = IconSvg("Velnora")
    # The emblem's shadow falls 2 % right and 3 % down: keep it inside the square.
    size = 118
    sh.velnora_emblem(doc, 62.5, 62, size)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons", "velnora.svg")
    with open(os.path.normpath(out), "w", encoding="utf-8") as handle:
        handle.write(doc.render())


if __name__ == "__main__":
    main()
