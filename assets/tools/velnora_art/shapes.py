"""The shape language shared by every screen picture.

Octagonal buttons with captions, round icons (home, back, exit, info, clear,
copy, REF, language flags, handshake, ...), organ and topic glyphs, person
figures, arrows, panels and the three marks (the Velnora product mark, the
OSKAV society mark and the Dorvane sponsor mark). Glyphs are drawn on a 20 x
20 grid centred on 0,0 and placed with a translate/scale group; text is never
drawn inside a scaled group, so font sizes stay in panel units.
"""

import math

from .svgkit import (CRIMSON, DARK_BLUE, LINE_BLUE, MID_BLUE, VISIBLE_WIDTH, WHITE, WIDTH, HEIGHT, Box,
                     fmt, measure)

BROWN = "#A52A2A"
ICON_MAX_RADIUS = 19.0


# --------------------------------------------------------------------------
# Background and panels

def background(doc):
    fill = doc.linear("bg", [(0, "#FFFFFF"), (0.55, "#F3F6FB"), (1, "#DDE6F3")])
    doc.rect(Box(0, 0, WIDTH, HEIGHT), fill=fill)
    glow = doc.radial("glow", [(0, "#FFFFFF", 1), (1, "#FFFFFF", 0)])
    doc.ellipse(152, 40, 190, 120, fill=glow, fill_opacity="0.6")
    # a thin crimson rule along the bottom edge of the visible panel
    doc.rect(Box(0, HEIGHT - 3, VISIBLE_WIDTH, 3), fill=CRIMSON, fill_opacity="0.85")


def panel(doc, box, rx=10, fill=WHITE, stroke=LINE_BLUE, width=1.2, opacity=None):
    doc.rect(box, fill=fill, stroke=stroke, width=width, rx=rx, fill_opacity=opacity)


def sheet(doc, box, rx=8):
    """A plain white sheet: under text the program lays over it."""
    doc.rect(Box(box.x + 1.5, box.y + 2, box.w, box.h), fill=DARK_BLUE, fill_opacity="0.08", rx=rx)
    doc.rect(box, fill=WHITE, stroke=LINE_BLUE, width=1.0, rx=rx)


# --------------------------------------------------------------------------
# Octagons


class Octagon:
    """An octagon with flat sides on all four edges and cut corners."""

    def __init__(self, cx, cy, w, h, cut_x=None, cut_y=None):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h
        base = 0.29 * min(w, h)
        self.cut_x = base if cut_x is None else cut_x
        self.cut_y = self.cut_x if cut_y is None else cut_y

    @classmethod
    def on(cls, box, w=None, h=None, **cuts):
        return cls(box.cx, box.cy, w or box.w, h or box.h, **cuts)

    @property
    def top(self):
        return self.cy - self.h / 2

    @property
    def bottom(self):
        return self.cy + self.h / 2

    @property
    def box(self):
        return Box(self.cx - self.w / 2, self.top, self.w, self.h)

    def points(self, inset=0.0):
        hw, hh = self.w / 2 - inset, self.h / 2 - inset
        cx_, cy_ = self.cut_x - inset * 0.41, self.cut_y - inset * 0.41
        x, y = self.cx, self.cy
        return [(x - hw + cx_, y - hh), (x + hw - cx_, y - hh), (x + hw, y - hh + cy_),
                (x + hw, y + hh - cy_), (x + hw - cx_, y + hh), (x - hw + cx_, y + hh),
                (x - hw, y + hh - cy_), (x - hw, y - hh + cy_)]

    def half_width(self, y):
        dy = abs(y - self.cy)
        flat = self.h / 2 - self.cut_y
        if dy <= flat:
            return self.w / 2
        if dy >= self.h / 2:
            return self.w / 2 - self.cut_x
        return self.w / 2 - (dy - flat) * self.cut_x / self.cut_y

    def width_at(self, margin=3.0):
        """A width function for text lines: the octagon's width over a span."""
        def width(lo, hi):
            return 2 * min(self.half_width(lo), self.half_width(hi)) - 2 * margin
        return width


OCTAGON_STYLES = {
    # fill gradient stops, outline colour, outline width, inner line colour
    "button": ([(0, "#FFFFFF"), (1, "#D3DFF0")], DARK_BLUE, 1.8, WHITE),
    "value": ([(0, "#FFFFFF"), (1, "#E6EDF7")], DARK_BLUE, 1.5, None),
    "accent": ([(0, "#FFFFFF"), (1, "#F8DDE3")], CRIMSON, 2.0, WHITE),
    "dark": ([(0, "#2C4A86"), (1, DARK_BLUE)], DARK_BLUE, 1.5, "#6F8CC4"),
}


def octagon(doc, octa, style="button", shadow=True):
    stops, outline, width, inner = OCTAGON_STYLES[style]
    if shadow:
        doc.polygon([(x + 1.5, y + 2) for x, y in octa.points()], fill=DARK_BLUE, fill_opacity="0.13")
    doc.polygon(octa.points(), fill=doc.linear(f"oct-{style}", stops), stroke=outline, width=width,
                stroke_linejoin="round")
    if inner:
        doc.polygon(octa.points(inset=3), stroke=inner, width=1.0, stroke_opacity="0.8",
                    stroke_linejoin="round")


def octagon_text(doc, octa, markup, top, bottom, size, color=DARK_BLUE, bold=True, margin=3.0,
                 min_size=7.0, valign="middle", leading=1.15):
    """Text inside an octagon between two heights, fitted to its sloped sides."""
    box = Box(octa.cx - octa.w / 2, top, octa.w, bottom - top)
    return doc.text_box(box, markup, size, color=color, bold=bold, valign=valign, leading=leading,
                        min_size=min_size, width_at=octa.width_at(margin), label=markup)


# --------------------------------------------------------------------------
# Round icons


def icon_radius(box, limit=ICON_MAX_RADIUS):
    """The radius of a round icon on a hot spot: sized to the box, kept in view."""
    # the outline and the shadow (1.2 right, 1.6 down) stay inside the panel
    r = min(box.short / 2 - 1.0, limit)
    return min(r, VISIBLE_WIDTH - 3.5 - box.cx, box.cy - 2.0)


def icon_fill(doc):
    return doc.linear("icon", [(0, "#FFFFFF"), (1, "#D6E1F1")])


def round_base(doc, cx, cy, r, ring=DARK_BLUE, fill=None):
    doc.circle(cx + 1.2, cy + 1.6, r, fill=DARK_BLUE, fill_opacity="0.14")
    face = fill or icon_fill(doc)
    doc.circle(cx, cy, r, fill=face, stroke=ring, width=max(1.2, r * 0.085))


def glyph_group(doc, cx, cy, r):
    return doc.group(transform=f"translate({fmt(cx)},{fmt(cy)}) scale({fmt(r / 10)})")


def icon(doc, box, kind, r=None, ring=DARK_BLUE, fill=None):
    """A round icon centred on a hot spot box. Returns (cx, cy, r)."""
    cx, cy = box.cx, box.cy
    r = r or icon_radius(box)
    round_base(doc, cx, cy, r, ring, fill)
    draw = ICONS[kind]
    if getattr(draw, "absolute", False):
        draw(doc, cx, cy, r)
    else:
        with glyph_group(doc, cx, cy, r):
            draw(doc)
    return cx, cy, r


def _absolute(func):
    func.absolute = True
    return func


def _stroke(**extra):
    base = dict(stroke_linecap="round", stroke_linejoin="round")
    base.update(extra)
    return base


def g_home(doc):
    doc.polygon([(-6.3, 0.2), (0, -5.6), (6.3, 0.2)], stroke=DARK_BLUE, width=1.5, **_stroke())
    doc.polyline([(-4.3, -1.2), (-4.3, 5.6), (4.3, 5.6), (4.3, -1.2)], width=1.5, **_stroke())
    doc.rect(Box(-1.3, 1.6, 2.6, 4.0), fill=CRIMSON)


def g_back(doc):
    doc.line(5.5, 0, -4.5, 0, width=1.8, **_stroke())
    doc.polyline([(-0.5, -4.5), (-5, 0), (-0.5, 4.5)], width=1.8, **_stroke())


def g_exit(doc):
    doc.path("M -3.6,-3.9 A 5.4,5.4 0 1 0 3.6,-3.9", stroke=CRIMSON, width=1.8, **_stroke())
    doc.line(0, -6.2, 0, -0.6, stroke=CRIMSON, width=1.8, **_stroke())


def g_info(doc):
    doc.circle(0, -4.6, 1.35, fill=DARK_BLUE)
    doc.path("M -2,-1.6 H 1 V 4.4 H 2.2 V 5.6 H -2.2 V 4.4 H -1 V -0.4 H -2 Z", fill=DARK_BLUE)


def g_clear(doc):
    doc.line(-5.6, -4.2, 5.6, -4.2, width=1.4, **_stroke())
    doc.path("M -1.8,-4.2 V -5.8 H 1.8 V -4.2", stroke=DARK_BLUE, width=1.2, **_stroke())
    doc.path("M -4.4,-2.8 L -3.5,6 H 3.5 L 4.4,-2.8", stroke=DARK_BLUE, width=1.4, **_stroke())
    for x in (-1.7, 0, 1.7):
        doc.line(x, -1.2, x * 0.9, 4.4, width=1.0, **_stroke())


def g_copy(doc):
    doc.rect(Box(-5.5, -6, 7.5, 9), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1)
    doc.rect(Box(-2, -3, 7.5, 9), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1)
    for y in (-0.5, 1.5, 3.5):
        doc.line(-0.3, y, 3.8, y, stroke=CRIMSON, width=0.9)


def g_close(doc):
    doc.line(-4.2, -4.2, 4.2, 4.2, width=2, **_stroke())
    doc.line(4.2, -4.2, -4.2, 4.2, width=2, **_stroke())


def g_accept(doc):
    doc.polyline([(-5, 0.2), (-1.4, 4), (5.2, -4.2)], stroke=WHITE, width=2.4, **_stroke())


def g_down(doc):
    doc.line(0, -6, 0, 4, width=2, **_stroke())
    doc.polyline([(-4.5, 0), (0, 5), (4.5, 0)], width=2, **_stroke())


def g_formula(doc):
    doc.path("M 1.5,-6 C -1,-6.5 -1.6,-4 -1.9,-2 L -3,5 C -3.3,6.6 -5,6.8 -6,6",
             stroke=DARK_BLUE, width=1.4, **_stroke())
    doc.line(-4.4, -1.6, 0.8, -1.6, width=1.2, **_stroke())
    doc.path("M 1.4,0.6 L 6,5.4 M 6,0.6 L 1.4,5.4", stroke=CRIMSON, width=1.3, **_stroke())


def g_calculator(doc):
    doc.rect(Box(-5, -7, 10, 14), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1.4)
    doc.rect(Box(-3.4, -5.4, 6.8, 3.2), fill=CRIMSON, rx=0.5)
    for row in range(3):
        for col in range(3):
            doc.rect(Box(-3.4 + col * 2.5, -0.6 + row * 2.3, 1.7, 1.5), fill=DARK_BLUE, rx=0.3)


def g_defaults(doc):
    doc.rect(Box(-4.8, -5.2, 9.6, 11.6), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1)
    doc.rect(Box(-2.2, -6.6, 4.4, 2.6), fill=CRIMSON, rx=0.8)
    for y in (-1.4, 1.2, 3.8):
        doc.line(-2.8, y, 2.8, y, width=1.0)
    doc.polyline([(-3.2, -1.4), (-2.9, -1.4)], width=1.0)


def g_sex(doc):
    # the male and the female symbol side by side: change the patient's sex
    doc.circle(-4.4, 2.4, 3.0, stroke=DARK_BLUE, width=1.4)
    doc.path("M -2.3,0.3 L 0.2,-2.2 M -2.4,-2.2 H 0.2 V 0.4", stroke=DARK_BLUE, width=1.4, **_stroke())
    doc.circle(4.2, -2.2, 3.0, stroke=CRIMSON, width=1.4)
    doc.path("M 4.2,0.8 V 6.4 M 2.2,4 H 6.2", stroke=CRIMSON, width=1.4, **_stroke())


def _sex_symbol(doc, male, color):
    if male:
        doc.circle(-1.6, 1.6, 3.3, stroke=color, width=1.4)
        doc.path("M 0.8,-0.8 L 4.4,-4.4 M 1.6,-4.4 H 4.4 V -1.6", stroke=color, width=1.4, **_stroke())
    else:
        doc.circle(0, -1.8, 3.3, stroke=color, width=1.4)
        doc.path("M 0,1.5 V 6.4 M -2.2,4.2 H 2.2", stroke=color, width=1.4, **_stroke())


def _plus_badge(doc, sign="+"):
    doc.circle(-5.2, -4.6, 2.6, fill=CRIMSON)
    doc.line(-6.6, -4.6, -3.8, -4.6, stroke=WHITE, width=1.0)
    if sign == "+":
        doc.line(-5.2, -6, -5.2, -3.2, stroke=WHITE, width=1.0)


def g_add_male(doc):
    with doc.group(transform="translate(1.2,0.8)"):
        _sex_symbol(doc, True, DARK_BLUE)
    _plus_badge(doc)


def g_add_female(doc):
    with doc.group(transform="translate(1.6,0.6)"):
        _sex_symbol(doc, False, CRIMSON)
    _plus_badge(doc)


def g_remove(doc):
    with doc.group(transform="translate(1.4,0.8) scale(0.85)"):
        g_clear(doc)
    _plus_badge(doc, "-")


def g_flags(doc):
    # English flag behind, Spanish flag in front: the two interface languages
    doc.rect(Box(-7.2, -5.8, 9.4, 6.2), fill="#243F86")
    doc.line(-7.2, -5.8, 2.2, 0.4, stroke=WHITE, width=1.4)
    doc.line(2.2, -5.8, -7.2, 0.4, stroke=WHITE, width=1.4)
    doc.line(-7.2, -5.8, 2.2, 0.4, stroke=CRIMSON, width=0.5)
    doc.line(2.2, -5.8, -7.2, 0.4, stroke=CRIMSON, width=0.5)
    doc.line(-2.5, -5.8, -2.5, 0.4, stroke=WHITE, width=2.0)
    doc.line(-7.2, -2.7, 2.2, -2.7, stroke=WHITE, width=2.0)
    doc.line(-2.5, -5.8, -2.5, 0.4, stroke=CRIMSON, width=1.1)
    doc.line(-7.2, -2.7, 2.2, -2.7, stroke=CRIMSON, width=1.1)
    doc.rect(Box(-7.2, -5.8, 9.4, 6.2), stroke=DARK_BLUE, width=0.4)
    doc.rect(Box(-2.2, -0.6, 9.4, 6.2), fill="#C60B1E", stroke=WHITE, width=0.8)
    doc.rect(Box(-2.2, 0.95, 9.4, 3.1), fill="#FFC400")
    doc.rect(Box(-2.2, -0.6, 9.4, 6.2), stroke=DARK_BLUE, width=0.4)


def g_handshake(doc):
    # two forearms rising from the lower corners, the hands clasped at the top
    doc.line(-8.4, 4.8, -5.2, -0.6, stroke=DARK_BLUE, width=3.4, stroke_linecap="round")
    doc.line(8.4, 4.8, 5.2, -0.6, stroke=CRIMSON, width=3.4, stroke_linecap="round")
    doc.path("M -5.8,-1.4 L -1.6,-5.2 C -0.6,-5.8 0.6,-5.8 1.6,-5.2 L 5.8,-1.4 L 4.4,1.6 "
             "C 4.1,2.6 3.1,2.8 2.6,2 C 2.6,3.2 1.2,3.6 0.7,2.6 C 0.5,3.8 -1,4 -1.4,3 "
             "C -1.8,4 -3.2,3.8 -3.2,2.6 C -3.8,3 -4.6,2.4 -4.4,1.6 Z",
             fill=WHITE, stroke=DARK_BLUE, width=1.1, **_stroke())
    for x in (-2.3, -0.4, 1.6):
        doc.line(x + 0.2, -0.6, x, 2.2, stroke=DARK_BLUE, width=0.8, **_stroke())
    doc.path("M -1.6,-5.2 L 1.8,-1.8 C 2.6,-1 1.8,0 0.8,-0.4 L -1.8,-2.4", stroke=DARK_BLUE,
             width=1.0, **_stroke())


@_absolute
def g_ref(doc, cx, cy, r):
    doc.text(cx, cy + r * 0.24, "REF", max(7.0, r * 0.62), DARK_BLUE, bold=True, anchor="middle")


@_absolute
def g_plus_info(doc, cx, cy, r):
    doc.text(cx, cy + r * 0.2, "+info", max(7.0, r * 0.52), DARK_BLUE, bold=True, anchor="middle")


def g_chart_add(doc):
    # a falling line of visits over an axis, and a plus: add to the follow-up
    doc.polyline([(-6, -6), (-6, 5), (5, 5)], width=1.2, **_stroke())
    doc.polyline([(-4.2, -3.4), (-1.2, -1.6), (1.6, 1.4)], stroke=CRIMSON, width=1.3, **_stroke())
    for x, y in ((-4.2, -3.4), (-1.2, -1.6), (1.6, 1.4)):
        doc.circle(x, y, 1.1, fill=DARK_BLUE)
    doc.line(4.6, -6.4, 4.6, -1.6, width=1.6, **_stroke())
    doc.line(2.2, -4, 7, -4, width=1.6, **_stroke())


def g_open(doc):
    # a folder, open
    doc.path("M -6.5,5 V -4.5 H -2.5 L -1,-3 H 5 V -1", stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.path("M -6.5,5 L -4,-1 H 7 L 4.5,5 Z", fill=WHITE, stroke=DARK_BLUE, width=1.3, **_stroke())


def g_save(doc):
    # a disk: the shutter and the label
    doc.path("M -6,-6 H 4 L 6,-4 V 6 H -6 Z", fill=WHITE, stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.rect(Box(-3.5, -6, 6, 3.8), fill=DARK_BLUE)
    doc.rect(Box(-4, 1, 8, 5), fill=WHITE, stroke=CRIMSON, width=1.0)


def g_pdf(doc):
    # a page with a folded corner, "PDF" across it
    doc.path("M -5,-7 H 2.5 L 5.5,-4 V 7 H -5 Z", fill=WHITE, stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.path("M 2.5,-7 V -4 H 5.5", fill="none", stroke=DARK_BLUE, width=1.0, **_stroke())
    # the report's lines, and a crimson arrow down into it: a document saved
    for y in (-3.5, -1.5):
        doc.line(-3, y, 1.5, y, stroke=DARK_BLUE, width=0.8)
    doc.line(0.5, 0, 0.5, 5, stroke=CRIMSON, width=1.6, **_stroke())
    doc.polyline([(-2, 2.8), (0.5, 5.3), (3, 2.8)], stroke=CRIMSON, width=1.6, **_stroke())


def g_print(doc):
    # a printer: the paper in, the body, the sheet out
    doc.rect(Box(-4, -7, 8, 4.5), fill=WHITE, stroke=DARK_BLUE, width=1.1)
    doc.rect(Box(-7, -3, 14, 6.5), fill=DARK_BLUE, rx=1.5)
    doc.circle(4.8, -1, 0.9, fill=CRIMSON)
    doc.rect(Box(-4, 1.5, 8, 5.5), fill=WHITE, stroke=DARK_BLUE, width=1.1)
    for y in (3.4, 5.2):
        doc.line(-2.5, y, 2.5, y, stroke=CRIMSON, width=0.8)


def g_picture(doc):
    # a framed picture with a hill and a sun
    doc.rect(Box(-6.5, -5, 13, 10), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1)
    doc.path("M -5.5,4 L -1.5,-0.5 L 1.5,2.5 L 3,1 L 5.5,4 Z", fill=DARK_BLUE)
    doc.circle(3, -2.2, 1.3, fill=CRIMSON)


def g_chart_copy(doc):
    # two sheets, the front one a small chart
    doc.rect(Box(-6, -6.5, 8, 9.5), fill=WHITE, stroke=DARK_BLUE, width=1.2, rx=1)
    doc.rect(Box(-2.5, -3, 8.5, 9.5), fill=WHITE, stroke=DARK_BLUE, width=1.2, rx=1)
    doc.polyline([(-1.2, 4.6), (1, 1.4), (2.6, 2.6), (4.8, -1.2)], stroke=CRIMSON, width=1.1, **_stroke())


ICONS = {
    "home": g_home, "back": g_back, "exit": g_exit, "info": g_info, "clear": g_clear,
    "copy": g_copy, "close": g_close, "accept": g_accept, "down": g_down, "formula": g_formula,
    "calculator": g_calculator, "defaults": g_defaults, "sex": g_sex, "add_male": g_add_male,
    "add_female": g_add_female, "remove": g_remove, "flags": g_flags, "handshake": g_handshake,
    "ref": g_ref, "plus_info": g_plus_info, "chart_add": g_chart_add, "open": g_open, "save": g_save,
    "pdf": g_pdf, "print": g_print,
    "picture": g_picture, "chart_copy": g_chart_copy,
}


# --------------------------------------------------------------------------
# Glyphs for octagon buttons (organs, topics)


def glyph(doc, kind, cx, cy, size):
    """Draws a glyph of the given height (in units) centred on cx, cy."""
    with glyph_group(doc, cx, cy, size / 2):
        GLYPHS[kind](doc)


def k_eye(doc):
    doc.path("M -8.5,0 Q 0,-8 8.5,0 Q 0,8 -8.5,0 Z", fill=WHITE, stroke=DARK_BLUE, width=1.3,
             **_stroke())
    doc.circle(0, 0, 3.4, fill=MID_BLUE)
    doc.circle(0, 0, 1.5, fill=DARK_BLUE)
    doc.circle(1, -1, 0.7, fill=WHITE)
    doc.path("M -4,-5.6 L -4.8,-7.6 M 0,-6 V -8.4 M 4,-5.6 L 4.8,-7.6", stroke=DARK_BLUE, width=1.0,
             **_stroke())


def k_brain(doc):
    doc.path("M 0,-6.6 C -2.4,-8.4 -6.4,-7.4 -6.8,-4.6 C -9.2,-3.6 -9.2,0.4 -7.6,1.6 "
             "C -8.4,4.4 -5.6,6.6 -3.2,5.8 C -2,7.6 0,7.2 0,5.6 C 0,7.2 2,7.6 3.2,5.8 "
             "C 5.6,6.6 8.4,4.4 7.6,1.6 C 9.2,0.4 9.2,-3.6 6.8,-4.6 C 6.4,-7.4 2.4,-8.4 0,-6.6 Z",
             fill="#F4D9E0", stroke=DARK_BLUE, width=1.2, **_stroke())
    doc.path("M 0,-6.6 V 5.6 M -3.6,-4.4 C -2,-3 -4.6,-1.4 -3,0 M -6.6,-0.6 C -5,0.4 -5,2.4 -3.4,3 "
             "M 3.6,-4.4 C 2,-3 4.6,-1.4 3,0 M 6.6,-0.6 C 5,0.4 5,2.4 3.4,3",
             stroke=DARK_BLUE, width=0.9, **_stroke())


def k_heart(doc):
    doc.path("M 0,7.4 C -9.6,0.6 -9.4,-7.6 -3.8,-7.4 C -1.8,-7.3 -0.4,-6 0,-4.4 "
             "C 0.4,-6 1.8,-7.3 3.8,-7.4 C 9.4,-7.6 9.6,0.6 0,7.4 Z",
             fill=CRIMSON, stroke=DARK_BLUE, width=1.0, **_stroke())
    doc.polyline([(-6.6, -0.6), (-3, -0.6), (-1.6, -3.2), (0.4, 2.4), (1.8, -0.6), (6.6, -0.6)],
                 stroke=WHITE, width=1.1, **_stroke())


def k_ear(doc):
    doc.path("M -2.6,7.6 C -6,7.6 -6.4,4 -5.2,2 C -7.6,-1 -6.6,-8 0.2,-8 C 5.6,-8 7.6,-3.6 6.4,-0.2 "
             "C 5.4,2.6 2.2,2.8 2,5.6 C 1.8,8 -0.6,8.4 -2.6,7.6 Z",
             fill="#F7E3D4", stroke=DARK_BLUE, width=1.2, **_stroke())
    doc.path("M -2.2,-1.6 C -2.6,-5 3.4,-5.2 3.4,-1.8 C 3.4,0.4 0.2,0.2 0.2,2.6",
             stroke=DARK_BLUE, width=1.1, **_stroke())
    doc.path("M 8.2,-4 C 9.2,-2.4 9.2,-0.4 8.2,1.2", stroke=CRIMSON, width=1.0, **_stroke())


def k_kidney(doc):
    doc.path("M 1.2,-7.6 C -5.6,-9.4 -9.2,-3 -8.2,1.6 C -7.4,6.6 -1.8,9.2 1.6,6.4 "
             "C 3.6,4.6 0.8,2.6 0.8,0.2 C 0.8,-2 4,-2.8 4,-5 C 4,-6.4 2.8,-7.2 1.2,-7.6 Z",
             fill="#C2334F", stroke=DARK_BLUE, width=1.1, **_stroke())
    doc.path("M 0.8,0.2 C 3.4,0.4 5.2,1.6 6.8,4.6 M 5.2,-0.2 L 8.4,-1.6",
             stroke=DARK_BLUE, width=1.2, **_stroke())


def k_pain(doc):
    doc.polygon([(1.6, -8.4), (-4.6, 1.2), (-0.4, 1.2), (-2.6, 8.4), (5, -2.2), (0.8, -2.2), (3.6, -8.4)],
                fill=CRIMSON, stroke=DARK_BLUE, width=0.9, stroke_linejoin="round")
    doc.path("M -7.6,-5.6 L -5.2,-3.8 M -8.2,-0.6 H -6 M 6.4,3.4 L 8.4,5.2 M 6.8,-5.4 L 8.4,-6.8",
             stroke=DARK_BLUE, width=1.0, **_stroke())


def k_skin(doc):
    doc.path("M -8.4,-1.6 C -5.6,-4.4 -2.8,1.2 0,-1.6 C 2.8,-4.4 5.6,1.2 8.4,-1.6 V 7 H -8.4 Z",
             fill="#F7E3D4", stroke=DARK_BLUE, width=1.1, **_stroke())
    doc.line(-8.4, 2.6, 8.4, 2.6, stroke=DARK_BLUE, width=0.6, stroke_opacity="0.6")
    for x, y, r in ((-4.6, 0.4, 1.1), (-1.2, -0.6, 0.9), (2.8, 0.6, 1.2), (5.6, -0.4, 0.8), (0.6, 1.4, 0.7)):
        doc.circle(x, y, r, fill=CRIMSON)
    doc.path("M -6,-5.4 L -5,-7.4 M 6,-5.4 L 5,-7.4", stroke=DARK_BLUE, width=0.9, **_stroke())


def k_digestive(doc):
    doc.path("M -2.2,-8.2 V -4.6 C -2.2,-1.6 -7.8,-1 -7.4,3.4 C -7,7.8 0.6,8.4 4.2,5.2 "
             "C 7.8,2 6.8,-3.6 2.8,-2.8 C 0.6,-2.4 0.4,-5 1,-8.2",
             fill="#F4D9E0", stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.path("M -4,3.2 C -2.4,4.6 0.8,4.6 2.6,2.2", stroke=CRIMSON, width=1.0, **_stroke())


def k_checklist(doc):
    doc.rect(Box(-6.6, -7, 13.2, 15.4), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1.4)
    doc.rect(Box(-2.8, -8.4, 5.6, 2.8), fill=DARK_BLUE, rx=0.8)
    for i, y in enumerate((-3.2, 0.8, 4.8)):
        doc.polyline([(-4.6, y), (-3.6, y + 1.1), (-1.8, y - 1.2)], stroke=CRIMSON, width=1.1, **_stroke())
        doc.line(0, y, 4.4, y, width=1.0, **_stroke())


def k_stethoscope(doc):
    doc.path("M -5,-7.6 V -2 C -5,2.6 1,2.6 1,-2 V -7.6", stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.path("M -2,1.4 V 4 C -2,8 5.6,8 5.6,3.6 V 1.2", stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.circle(5.6, -0.6, 2.3, fill=CRIMSON, stroke=DARK_BLUE, width=1.0)
    doc.circle(-5, -7.6, 0.9, fill=DARK_BLUE)
    doc.circle(1, -7.6, 0.9, fill=DARK_BLUE)


def k_followup(doc):
    doc.rect(Box(-7.4, -6, 14.8, 13.4), fill=WHITE, stroke=DARK_BLUE, width=1.3, rx=1.4)
    doc.rect(Box(-7.4, -6, 14.8, 3.6), fill=DARK_BLUE, rx=1.4)
    doc.line(-3.6, -8, -3.6, -4.4, width=1.3, **_stroke())
    doc.line(3.6, -8, 3.6, -4.4, width=1.3, **_stroke())
    doc.polyline([(-5, 4.4), (-2, 1), (0.6, 3.2), (4.8, -1.2)], stroke=CRIMSON, width=1.4, **_stroke())


def k_dna(doc):
    doc.path("M -3.6,-8.4 C 4.4,-5 4.4,-1.2 0,0 C -4.4,1.2 -4.4,5 3.6,8.4", stroke=DARK_BLUE,
             width=1.4, **_stroke())
    doc.path("M 3.6,-8.4 C -4.4,-5 -4.4,-1.2 0,0 C 4.4,1.2 4.4,5 -3.6,8.4", stroke=CRIMSON,
             width=1.4, **_stroke())
    for y, half in ((-6.2, 2.4), (-3.4, 2.8), (3.4, 2.8), (6.2, 2.4)):
        doc.line(-half, y, half, y, width=0.9, stroke_opacity="0.7")


def k_book(doc):
    doc.path("M 0,-4.6 C -2.6,-6.6 -5.6,-6.6 -8,-5.6 V 6 C -5.6,5 -2.6,5 0,7 "
             "C 2.6,5 5.6,5 8,6 V -5.6 C 5.6,-6.6 2.6,-6.6 0,-4.6 Z",
             fill=WHITE, stroke=DARK_BLUE, width=1.3, **_stroke())
    doc.line(0, -4.6, 0, 7, width=1.0)
    for y in (-2.6, -0.2, 2.2):
        doc.line(-5.8, y, -2, y + 0.4, stroke=LINE_BLUE, width=0.8)
        doc.line(2, y + 0.4, 5.8, y, stroke=LINE_BLUE, width=0.8)
    doc.path("M 3.6,-6.2 V -1.8 L 4.8,-2.8 L 6,-1.8 V -6.4", fill=CRIMSON)


def k_steps(doc):
    doc.polyline([(-8, 7), (-8, 3), (-4, 3), (-4, -1), (0, -1), (0, -5), (4, -5), (4, -8.4)],
                 width=1.4, **_stroke())
    doc.polyline([(-8, 7), (8, 7), (8, -8.4), (4, -8.4)], width=1.0, stroke_opacity="0.5", **_stroke())
    doc.circle(6, -6.2, 1.6, fill=CRIMSON)


def k_ages(doc):
    for x, h, col in ((-5.4, 5.5, LINE_BLUE), (0, 8.5, MID_BLUE), (5.4, 10.5, DARK_BLUE)):
        doc.circle(x, 7 - h - 1.8, 1.5, fill=col)
        doc.rect(Box(x - 1.6, 7 - h, 3.2, h), fill=col, rx=1.2)
    doc.line(-8.4, 7.6, 8.4, 7.6, stroke=CRIMSON, width=1.2, **_stroke())


def k_screening(doc):
    doc.circle(-1.4, -1.4, 5.4, fill=WHITE, stroke=DARK_BLUE, width=1.4)
    doc.line(2.6, 2.6, 7.4, 7.4, width=2.4, **_stroke())
    doc.path("M -1.4,-1.4 V -6.8 A 5.4,5.4 0 0 1 3.4,-3.8 Z", fill=CRIMSON)


def k_plus(doc):
    doc.circle(0, 0, 7.6, fill=WHITE, stroke=DARK_BLUE, width=1.2)
    doc.path("M -1.8,-5 H 1.8 V -1.8 H 5 V 1.8 H 1.8 V 5 H -1.8 V 1.8 H -5 V -1.8 H -1.8 Z",
             fill=CRIMSON)


def k_biomarker(doc):
    doc.path("M -2.8,-8 V 3.4 C -2.8,6 -0.8,7.8 0,7.8 C 0.8,7.8 2.8,6 2.8,3.4 V -8",
             fill=WHITE, stroke=DARK_BLUE, width=1.2, **_stroke())
    doc.path("M -2.8,-0.4 H 2.8 V 3.4 C 2.8,6 0.8,7.8 0,7.8 C -0.8,7.8 -2.8,6 -2.8,3.4 Z", fill=CRIMSON)
    doc.line(-4, -8, 4, -8, width=1.2, **_stroke())
    doc.path("M 5.4,-4.4 H 8 M 5.4,-1.4 H 7.2 M 5.4,1.6 H 8", stroke=DARK_BLUE, width=0.9, **_stroke())


def k_antibody(doc):
    doc.path("M 0,8 V 0.6 L -5.6,-5 M 0,0.6 L 5.6,-5", stroke=DARK_BLUE, width=1.8, **_stroke())
    doc.path("M -2.8,-1.8 L -7.4,-6.6 M 2.8,-1.8 L 7.4,-6.6", stroke=CRIMSON, width=1.4, **_stroke())
    doc.circle(-6.4, -6.4, 1.4, fill=CRIMSON)
    doc.circle(6.4, -6.4, 1.4, fill=CRIMSON)


GLYPHS = {
    "eye": k_eye, "brain": k_brain, "heart": k_heart, "ear": k_ear, "kidney": k_kidney,
    "pain": k_pain, "skin": k_skin, "digestive": k_digestive, "checklist": k_checklist,
    "stethoscope": k_stethoscope, "followup": k_followup, "dna": k_dna, "book": k_book,
    "steps": k_steps, "ages": k_ages, "screening": k_screening, "plus": k_plus,
    "biomarker": k_biomarker, "antibody": k_antibody, "calculator": g_calculator,
}


# --------------------------------------------------------------------------
# Arrows, figures, helix


def arrow(doc, x1, y1, x2, y2, color=DARK_BLUE, width=1.6, head=5.0):
    """A straight arrow whose head ends exactly at x2, y2."""
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    bx, by = x2 - ux * head, y2 - uy * head
    doc.line(x1, y1, bx + ux * 0.5, by + uy * 0.5, stroke=color, width=width, stroke_linecap="round")
    half = head * 0.55
    doc.polygon([(x2, y2), (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half)], fill=color)


def person(doc, cx, top, height, male=True, child=False, color=None):
    """A pictogram: round head, shoulders and body (trousers or a dress)."""
    s = height / 20.0
    col = color or (MID_BLUE if male else CRIMSON)
    head_r = (2.6 if child else 2.3) * s
    doc.circle(cx, top + head_r, head_r, fill=col)
    y = top + 2 * head_r + 0.8 * s
    if male:
        doc.path(f"M {fmt(cx - 3.4 * s)},{fmt(y + 1.4 * s)} Q {fmt(cx - 3.4 * s)},{fmt(y)} {fmt(cx - 2 * s)},{fmt(y)} "
                 f"H {fmt(cx + 2 * s)} Q {fmt(cx + 3.4 * s)},{fmt(y)} {fmt(cx + 3.4 * s)},{fmt(y + 1.4 * s)} "
                 f"V {fmt(y + 7 * s)} H {fmt(cx + 2.2 * s)} V {fmt(top + height)} H {fmt(cx + 0.3 * s)} "
                 f"V {fmt(y + 8 * s)} H {fmt(cx - 0.3 * s)} V {fmt(top + height)} H {fmt(cx - 2.2 * s)} "
                 f"V {fmt(y + 7 * s)} H {fmt(cx - 3.4 * s)} Z", fill=col)
    else:
        doc.path(f"M {fmt(cx - 2.2 * s)},{fmt(y)} H {fmt(cx + 2.2 * s)} L {fmt(cx + 4.2 * s)},{fmt(y + 9.4 * s)} "
                 f"H {fmt(cx + 1.6 * s)} V {fmt(top + height)} H {fmt(cx + 0.3 * s)} V {fmt(y + 9.4 * s)} "
                 f"H {fmt(cx - 0.3 * s)} V {fmt(top + height)} H {fmt(cx - 1.6 * s)} V {fmt(y + 9.4 * s)} "
                 f"H {fmt(cx - 4.2 * s)} Z", fill=col)


def helix(doc, box, turns=2.0):
    """A DNA double helix standing in a box."""
    steps = 28
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        y = box.y + t * box.h
        phase = 2 * math.pi * turns * t
        left.append((box.cx + math.sin(phase) * box.w / 2, y))
        right.append((box.cx - math.sin(phase) * box.w / 2, y))
    for i in range(2, steps, 2):
        (xa, ya), (xb, yb) = left[i], right[i]
        if abs(xa - xb) > 2:
            doc.line(xa, ya, xb, yb, stroke=LINE_BLUE, width=1.2)
    doc.polyline(left, stroke=DARK_BLUE, width=1.6, stroke_linejoin="round")
    doc.polyline(right, stroke=CRIMSON, width=1.6, stroke_linejoin="round")


def number_badge(doc, cx, cy, r, number, fill=CRIMSON):
    doc.circle(cx, cy, r, fill=fill, stroke=WHITE, width=1.0)
    doc.text(cx, cy + r * 0.42, str(number), r * 1.2, WHITE, bold=True, anchor="middle")


# --------------------------------------------------------------------------
# Marks


def velnora_emblem(doc, cx, cy, size):
    """The product emblem: a navy octagon holding a white V with a crimson dot."""
    octa = Octagon(cx, cy, size, size)
    doc.polygon([(x + size * 0.02, y + size * 0.03) for x, y in octa.points()], fill=DARK_BLUE,
                fill_opacity="0.18")
    doc.polygon(octa.points(), fill=doc.linear("emblem", [(0, "#34559A"), (1, DARK_BLUE)]),
                stroke=DARK_BLUE, width=size * 0.02, stroke_linejoin="round")
    doc.polygon(octa.points(inset=size * 0.07), stroke=WHITE, width=size * 0.018, stroke_opacity="0.55",
                stroke_linejoin="round")
    s = size / 20.0
    with doc.group(transform=f"translate({fmt(cx)},{fmt(cy)}) scale({fmt(s)})"):
        doc.path("M -5.6,-4.8 C -4.4,-1 -2.4,3 0,5.6 C 2.4,3 4.4,-1 5.6,-4.8", stroke=WHITE, width=2.2,
                 **_stroke())
        doc.circle(5.6, -4.8, 1.9, fill=CRIMSON, stroke=WHITE, width=0.7)


def velnora_logo(doc, x, cy, size, wordmark=True, tagline=None):
    """Emblem of height `size` with its left edge at x; wordmark to its right."""
    velnora_emblem(doc, x + size / 2, cy, size)
    if wordmark:
        text_size = size * 0.62
        doc.text(x + size * 1.16, cy + text_size * 0.36, "Velnora", text_size, DARK_BLUE, bold=True)
        if tagline:
            doc.text(x + size * 1.18, cy + text_size * 0.36 + size * 0.36, tagline, max(7.0, size * 0.22),
                     CRIMSON)


def society_mark(doc, box):
    """OSKAV: a laurel-free seal of two rings around a kidney-and-cross motif."""
    r = min(box.h * 0.45, 21)
    name_size = min(box.h * 0.36, 16)
    total = 2 * r + 6 + measure("OSKAV", name_size, True)
    left = box.cx - total / 2
    cx, cy = left + r, box.cy
    doc.circle(cx, cy, r, fill=WHITE, stroke=DARK_BLUE, width=1.6)
    doc.circle(cx, cy, r * 0.78, stroke=CRIMSON, width=1.0)
    with glyph_group(doc, cx, cy, r * 0.62):
        doc.path("M -1.6,-8 C -8,-8.6 -9.6,-1.6 -8.4,2.6 C -7,7.4 -1.8,8.4 0.4,5.4 C 1.6,3.8 -0.8,2.2 -0.8,0 "
                 "C -0.8,-2 1.6,-2.8 1.6,-5 C 1.6,-6.6 0,-7.8 -1.6,-8 Z", fill=DARK_BLUE)
        doc.path("M 5.2,-4.6 V 4.6 M 0.6,0 H 9.8", stroke=CRIMSON, width=2.6, stroke_linecap="round")
    tx = left + 2 * r + 6
    doc.text(tx, cy + name_size * 0.36, "OSKAV", name_size, DARK_BLUE, bold=True)
    doc.line(tx, cy + name_size * 0.62, tx + measure("OSKAV", name_size, True), cy + name_size * 0.62,
             stroke=CRIMSON, width=1.2)


def sponsor_mark(doc, box):
    """Dorvane: three petals fanning from one stem, and a lower-case wordmark."""
    h = min(box.h * 0.78, 36)
    name_size = min(box.h * 0.36, 15.5)
    total = h * 0.95 + 5 + measure("dorvane", name_size, True)
    left = box.cx - total / 2
    cx, cy = left + h * 0.48, box.cy
    s = h / 20.0
    with doc.group(transform=f"translate({fmt(cx)},{fmt(cy)}) scale({fmt(s)})"):
        for angle, col in ((-42, MID_BLUE), (42, MID_BLUE), (0, CRIMSON)):
            with doc.group(transform=f"rotate({angle} 0 8)"):
                doc.path("M 0,8 C -3.8,3.6 -3.6,-3.4 0,-8.6 C 3.6,-3.4 3.8,3.6 0,8 Z", fill=col)
        doc.path("M 0,8 V 9.6", stroke=DARK_BLUE, width=1.4, stroke_linecap="round")
    tx = left + h * 0.95 + 5
    doc.text(tx, cy + name_size * 0.36, "dorvane", name_size, DARK_BLUE, bold=True)
