#!/usr/bin/env python3
"""Draws the renal calculator's overlay pictures into this folder:

  marker.svg      red double octagon ringing a selected value (OP01..OP10) and
                  the alert frames SS8, SS9, SSS8b, SSS9b
  alertframe.svg  red rounded frame around the SCREENING ALGORITHM button
  kdigo.svg       the KDIGO 2012 risk map of the map panel GRAFICA, drawn in the
                  panel's own units (273 x 233): cells centred on GS01..GS18
  totmen.svg, totnomen.svg, totwomen.svg
                  the flowchart paths of M07, ringing the boxes of the flowchart
                  picture (boxes and arrows as listed in assets/tools/make_screens.py)

    python3 assets/overlays/renal/make_overlays.py

Standard library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DARK_BLUE = "#1B2F5E"
RED = "#E0101E"

# Boxes and arrows of the M07 flowchart picture, in panel units, as the
# screen generator draws them; the overlays ring the same boxes.
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from velnora_art.layout import FLOWCHART as BOXES, FLOWCHART_ARROWS as ARROWS  # noqa: E402

# Corner radius of each box's ring: the two figure boxes are rounder.
CORNERS = {"boy": 10, "girl": 10}

PATHS = {
    "totmen": ("the path of a man under 50",
               ["entry", "boy", "anamnesis", "consent", "male", "agala", "low", "gla"],
               ["entry-boy", "boy-anamnesis", "anamnesis-consent", "consent-male", "male-agala",
                "agala-low", "low-gla"]),
    "totnomen": ("a man of 50 or more: only the entry and the boy under 50",
                 ["entry", "boy"], ["entry-boy"]),
    "totwomen": ("the path of a woman of any age",
                 ["entry", "girl", "anamnesis", "consent", "female", "gla"],
                 ["entry-girl", "girl-anamnesis", "anamnesis-consent", "consent-female", "female-gla"]),
}


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def write(name, width, height, body, comment):
    text = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
            % (f(width), f(height), f(width), f(height)),
            "  <!-- %s -->" % comment]
    text += ["  " + line for line in body]
    text.append("</svg>")
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write("\n".join(text) + "\n")


def octagon_points(cx, cy, r):
    pts = []
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return " ".join(pts)


def marker():
    outer = octagon_points(120, 120, 112)
    inner = octagon_points(120, 120, 98)
    body = [
        '<polygon points="%s" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linejoin="round"/>' % outer,
        '<polygon points="%s" fill="none" stroke="#DC143C" stroke-width="9" stroke-linejoin="round"/>' % outer,
        '<polygon points="%s" fill="none" stroke="#B00020" stroke-width="5" stroke-linejoin="round"/>' % inner,
    ]
    write("marker.svg", 240, 240, body, "selection and alert frame: a red double octagon, transparent inside")


def alert_frame():
    body = [
        '<rect x="5" y="5" width="286" height="68" rx="24" ry="24" fill="none" stroke="#FFFFFF" stroke-width="10"/>',
        '<rect x="5" y="5" width="286" height="68" rx="24" ry="24" fill="none" stroke="#DC143C" stroke-width="6"/>',
    ]
    write("alertframe.svg", 296, 78, body, "red rounded frame around the SCREENING ALGORITHM button")


def kdigo(spanish=False):
    # Columns A1..A3 and rows 1..5, centred on the markers GS01..GS18
    # (marker boxes 17 x 17 at x 103, 156, 210 and y 75, 101, 128, 153, 180, 205).
    cols = [(85, 138), (138, 191), (191, 245)]
    rows = [(70, 96.5), (96.5, 123), (123, 149), (149, 175), (175, 201), (201, 227)]
    risk = [[0, 1, 2], [0, 1, 2], [1, 2, 3], [2, 3, 4], [3, 4, 4], [4, 4, 4]]
    colour = ["#3DAA4A", "#F7D731", "#F39A1E", "#D9262E", "#8E1119"]  # green .. dark red
    heads = ["1", "2", "3a", "3b", "4", "5"]
    font = 'font-family="Arial, sans-serif" font-weight="bold" fill="%s"' % DARK_BLUE
    body = [
        '<rect x="1.5" y="1.5" width="270" height="230" rx="12" ry="12" fill="#FFFFFF" stroke="%s" '
        'stroke-width="3"/>' % DARK_BLUE,
        '<text x="136" y="27" font-family="Arial Rounded MT Bold, Arial, sans-serif" font-size="19" '
        'font-weight="bold" fill="%s" text-anchor="middle">KDIGO 2012</text>' % DARK_BLUE,
        # close button under Circle37 (232, 2) 41 x 39
        '<circle cx="252.5" cy="21.5" r="15" fill="#DC143C" stroke="#FFFFFF" stroke-width="2"/>',
        '<path d="M245.5 14.5 L259.5 28.5 M259.5 14.5 L245.5 28.5" stroke="#FFFFFF" stroke-width="3.5" '
        'stroke-linecap="round"/>',
        '<text x="165" y="41" font-size="12" %s text-anchor="middle">Albuminuria</text>' % font,
    ]
    # the program writes each column's limits (in the units in force) under its head, from y 56
    for i, (a, b) in enumerate(cols):
        body.append('<text x="%s" y="53" font-size="12" %s text-anchor="middle">A%d</text>'
                    % (f((a + b) / 2), font, i + 1))
    axis = "FG (mL/min/1,73m²)" if spanish else "GFR (mL/min/1.73m²)"
    body.append('<text transform="translate(30 148) rotate(-90)" font-size="11" %s text-anchor="middle">'
                '%s</text>' % (font, axis))
    for r, (top, bottom) in enumerate(rows):
        body.append('<text x="66" y="%s" font-size="12" %s text-anchor="middle">%s</text>'
                    % (f((top + bottom) / 2 + 4.5), font, heads[r]))
        for c, (a, b) in enumerate(cols):
            body.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="#FFFFFF" '
                        'stroke-width="1.5"/>' % (f(a), f(top), f(b - a), f(bottom - top), colour[risk[r][c]]))
    body.append('<rect x="85" y="70" width="160" height="157" fill="none" stroke="%s" stroke-width="1.5"/>'
                % DARK_BLUE)
    if spanish:
        write("kdigo-es.svg", 273, 233, body, "KDIGO 2012 risk map, Spanish axis, in the units of the map panel")
    else:
        write("kdigo.svg", 273, 233, body, "KDIGO 2012 risk map in the units of the map panel (273 x 233)")


def arrow(start, end, width=2.6, head=7.0):
    (x1, y1), (x2, y2) = start, end
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    bx, by = x2 - ux * head, y2 - uy * head  # base of the head
    px, py = -uy * head * 0.55, ux * head * 0.55
    return [
        '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
        % (f(x1), f(y1), f(bx), f(by), RED, f(width)),
        '<polygon points="%s,%s %s,%s %s,%s" fill="%s"/>'
        % (f(x2), f(y2), f(bx + px), f(by + py), f(bx - px), f(by - py), RED),
    ]


def path(name, comment, boxes, arrows):
    body = []
    for key in boxes:
        x, y, w, h = BOXES[key]
        rx = CORNERS.get(key, 7)
        gap = 2.5
        body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" '
                    'stroke-width="2.6"/>' % (f(x - gap), f(y - gap), f(w + 2 * gap), f(h + 2 * gap),
                                              f(rx + gap), RED))
    for key in arrows:
        body += arrow(*ARROWS[key])
    write(name + ".svg", 315, 559, body, "flowchart overlay: " + comment)


if __name__ == "__main__":
    marker()
    alert_frame()
    kdigo()
    kdigo(spanish=True)
    for key, (comment, boxes, arrows) in PATHS.items():
        path(key, comment, boxes, arrows)
