#!/usr/bin/env python3
"""Draws Velnora's screen pictures: assets/en/m00.svg .. m16.svg and the Spanish
twins assets/es/mNN.svg of the pictures that carry words.

    python3 assets/tools/make_screens.py                 # write the SVG files
    python3 assets/tools/make_screens.py --debug /tmp/x  # also PNGs with the
                                                         # hot spots drawn over

Standard library only. Pictures are 315 x 559 panel units; a button's drawing
is centred on its hot spot's box (velnora_art/layout.py). Drawn areas that the
program's overlays and pictures must match, in panel units (x, y) w x h:

M07 screening flowchart (the path overlays ring these boxes):
    egfr: (39, 106) 44 x 44        CKD-EPI octagon, SS8b label inside
    acr: (225, 106) 44 x 44        albumin/creatinine octagon, SS9b inside
    entry: (96, 98) 116 x 64       Unexplained CKD
    boy: (40, 176) 86 x 52         boy marked <50
    girl: (184, 176) 86 x 52       girl
    anamnesis: (14, 246) 282 x 56  Thorough anamnesis
    consent: (40, 316) 230 x 30    Patient information and informed consent
    male: (24, 362) 118 x 24       Male <50 years
    agala: (24, 400) 118 x 24      alpha-GalA measurement
    low: (24, 438) 118 x 24        If low alpha-GalA
    female: (168, 362) 118 x 62    Female: any age and clinical symptoms
    gla: (70, 478) 170 x 28        GLA Sequencing
  arrows (from -> head):
    entry-boy: (130, 162) -> (83, 176)
    entry-girl: (178, 162) -> (227, 176)
    boy-anamnesis: (83, 228) -> (83, 246)
    girl-anamnesis: (227, 228) -> (227, 246)
    anamnesis-consent: (155, 302) -> (155, 316)
    consent-male: (83, 346) -> (83, 362)
    consent-female: (227, 346) -> (227, 362)
    male-agala: (83, 386) -> (83, 400)
    agala-low: (83, 424) -> (83, 438)
    low-gla: (83, 462) -> (83, 478)
    female-gla: (227, 424) -> (227, 478)

M14 pedigree (member pictures and markers are the program's, at their
documented places; these are the drawn parts around them):
    father: (108, 130) 33 x 68     father figure, marker fab11 at (117, 200)
    mother: (176, 130) 33 x 68     mother figure, marker fab12 at (185, 200)
    helix: (147, 136) 22 x 56      DNA helix between the parents
    patient_arrow: (8, 160) 49 x 48  "Patient" over a down arrow (Circle117)
    siblings_frame: (4, 218) 299 x 160  Spouse and Brothers, the patient's
                                   generation: patient 9,224, partner 57,216,
                                   siblings x 113..257 y 224, buttons y 332
    children_frame: (4, 386) 299 x 144  Children: x 25..217 y 392, buttons y 492
    legend: (20, 535) 283 x 18     Carrier / Possible Carrier

Other screens: M01 value octagons are 58 x 74 (corners cut 17 x 21) centred on
CA01..CA10, inside the inner ring of the selection marker (80 x 101, centred
on the octagon); M02 result octagons are
74 x 74 in columns centred at x 53 and 265 (framing the value labels, the
right column ending at x 302), the CKD-EPI and ratio octagons 86 x 90 centred
in the alert frames SS8 and SS9; M03 organ octagons are 64 x 64 centred on
their hot spots, on a ring of radius 124 around (152.5, 330), where the
program's marked-organ overlays (66 x 66) lie centred on them; M13 row
markers are centred on the check pictures CHK1..CHK5.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from velnora_art.layout import FLOWCHART, FLOWCHART_ARROWS, HOT_SPOTS, LABELS, PEDIGREE  # noqa: E402
from velnora_art.screens import SCREENS, draw  # noqa: E402
from velnora_art.svgkit import fmt, metrics_are_exact  # noqa: E402

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def check_documented_places():
    """The coordinates in this file's docstring must be the ones drawn."""
    missing = []
    for table in (FLOWCHART, PEDIGREE):
        for name, (x, y, w, h) in table.items():
            if f"{name}: ({x}, {y}) {w} x {h}" not in __doc__:
                missing.append(name)
    for name, ((x1, y1), (x2, y2)) in FLOWCHART_ARROWS.items():
        if f"{name}: ({x1}, {y1}) -> ({x2}, {y2})" not in __doc__:
            missing.append(name)
    if missing:
        raise SystemExit("make_screens.py documents other places than it draws: " + ", ".join(missing))


def debug_overlay(svg_text, screen):
    """The picture with every hot spot circle and program label box drawn over it."""
    marks = []
    for name, (x, y, w, h) in HOT_SPOTS.get(screen, {}).items():
        r = min(w, h) / 2
        marks.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#FF00FF" '
                     f'stroke-width="0.4"/>')
        marks.append(f'<circle cx="{fmt(x + w / 2)}" cy="{fmt(y + h / 2)}" r="{fmt(r)}" fill="#FF0000" '
                     f'fill-opacity="0.12" stroke="#FF0000" stroke-width="0.8"/>')
        marks.append(f'<text x="{x + 1}" y="{y + 6}" font-size="5" fill="#FF0000" '
                     f'font-family="DejaVu Sans">{name}</text>')
    for name, (x, y, w, h) in LABELS.get(screen, {}).items():
        marks.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#00A0FF" fill-opacity="0.10" '
                     f'stroke="#0080FF" stroke-width="0.6" stroke-dasharray="2 1"/>')
        marks.append(f'<text x="{x + 1}" y="{y + h - 1}" font-size="5" fill="#0060C0" '
                     f'font-family="DejaVu Sans">{name}</text>')
    marks.append('<line x1="305" y1="0" x2="305" y2="559" stroke="#00AA00" stroke-width="0.6"/>')
    return svg_text.replace("</svg>", "\n".join(marks) + "\n</svg>")


def render_png(svg_path, png_path):
    subprocess.run(["rsvg-convert", "-w", "630", "-o", png_path, svg_path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=ASSETS, help="assets folder to write en/ and es/ into")
    parser.add_argument("--debug", metavar="DIR",
                        help="also write PNGs of every picture, plain and with hot spots, into DIR")
    parser.add_argument("--strict", action="store_true", help="fail when a text does not fit")
    args = parser.parse_args()

    check_documented_places()
    if not metrics_are_exact():
        print("warning: DejaVu Sans not found; text is fitted with approximate widths", file=sys.stderr)
    if args.debug and not shutil.which("rsvg-convert"):
        raise SystemExit("--debug needs rsvg-convert (Debian package librsvg2-bin)")

    problems = 0
    for screen, (_, languages) in SCREENS.items():
        for lang in languages:
            doc = draw(screen, lang)
            svg = doc.render()
            folder = os.path.join(args.out, lang)
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, f"{screen}.svg")
            with open(path, "w", encoding="utf-8", newline="\n") as handle:
                handle.write(svg)
            for warning in doc.warnings:
                problems += 1
                print(f"{screen} {lang}: {warning}", file=sys.stderr)
            if args.debug:
                os.makedirs(args.debug, exist_ok=True)
                render_png(path, os.path.join(args.debug, f"{screen}-{lang}.png"))
                overlay = os.path.join(args.debug, f"{screen}-{lang}-hotspots.svg")
                with open(overlay, "w", encoding="utf-8") as handle:
                    handle.write(debug_overlay(svg, screen))
                render_png(overlay, os.path.join(args.debug, f"{screen}-{lang}-hotspots.png"))
    if problems and args.strict:
        raise SystemExit(f"{problems} text(s) do not fit")


if __name__ == "__main__":
    main()
