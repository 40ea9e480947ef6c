"""SVG document, font metrics and text layout for the screen pictures.

Everything is drawn in panel units: a picture is 315 x 559 units (the panel is
305 wide; the last 10 units are clipped by the window). Text is measured with
the advance widths of DejaVu Sans, read from the installed font file when it
is there, so captions can be fitted into their buttons; the font itself is
never embedded, the pictures only name the family.
"""

import os
import re
import struct

WIDTH = 315
HEIGHT = 559
VISIBLE_WIDTH = 305

FONT_FAMILY = "DejaVu Sans, Arial, sans-serif"
MIN_TEXT = 7.0

DARK_BLUE = "#1B2F5E"
CRIMSON = "#DC143C"
MID_BLUE = "#3D5A98"
PALE_BLUE = "#E4ECF7"
LINE_BLUE = "#9FB3D6"
WHITE = "#FFFFFF"


def fmt(value):
    """A number as short SVG text: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


# --------------------------------------------------------------------------
# Font metrics

_FONT_DIRS = ("/usr/share/fonts/truetype/dejavu",)
_FONT_FILES = {False: "DejaVuSans.ttf", True: "DejaVuSans-Bold.ttf"}


class _Metrics:
    """Advance widths of one TrueType face, in em units."""

    def __init__(self, path):
        with open(path, "rb") as handle:
            data = handle.read()
        count = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        units = struct.unpack(">H", data[tables["head"][0] + 18:tables["head"][0] + 20])[0]
        hhea = tables["hhea"][0]
        long_metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                    for i in range(long_metrics)]
        self._advance = [a / units for a in advances]
        self._glyph = self._read_cmap(data, tables["cmap"][0])

    @staticmethod
    def _read_cmap(data, base):
        count = struct.unpack(">H", data[base + 2:base + 4])[0]
        chosen = None
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            if (platform, encoding) in ((3, 1), (0, 3)):
                chosen = base + offset
                break
        if chosen is None or struct.unpack(">H", data[chosen:chosen + 2])[0] != 4:
            raise ValueError("no Unicode BMP cmap")
        seg2 = struct.unpack(">H", data[chosen + 6:chosen + 8])[0]
        seg = seg2 // 2
        ends = struct.unpack(f">{seg}H", data[chosen + 14:chosen + 14 + seg2])
        starts_at = chosen + 16 + seg2
        starts = struct.unpack(f">{seg}H", data[starts_at:starts_at + seg2])
        deltas = struct.unpack(f">{seg}h", data[starts_at + seg2:starts_at + 2 * seg2])
        ranges_at = starts_at + 2 * seg2
        ranges = struct.unpack(f">{seg}H", data[ranges_at:ranges_at + seg2])
        glyph = {}
        for i in range(seg):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[i] == 0:
                    gid = (code + deltas[i]) & 0xFFFF
                else:
                    at = ranges_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                    gid = struct.unpack(">H", data[at:at + 2])[0]
                    if gid:
                        gid = (gid + deltas[i]) & 0xFFFF
                if gid:
                    glyph[code] = gid
        return glyph

    def width(self, text):
        advance = self._advance
        last = advance[-1]
        total = 0.0
        for ch in text:
            gid = self._glyph.get(ord(ch))
            if gid is None:
                total += 0.6
            else:
                total += advance[gid] if gid < len(advance) else last
        return total


class _Approximate:
    """Used only where the DejaVu files are missing: a rough average width."""

    def width(self, text):
        return sum(0.38 if ch in " .,:;il|!'()" else 0.62 for ch in text)


_metrics_cache = {}


def _metrics(bold):
    if bold not in _metrics_cache:
        face = _Approximate()
        for folder in _FONT_DIRS:
            path = os.path.join(folder, _FONT_FILES[bold])
            if os.path.exists(path):
                face = _Metrics(path)
                break
        _metrics_cache[bold] = face
    return _metrics_cache[bold]


def metrics_are_exact():
    return isinstance(_metrics(False), _Metrics)


def measure(text, size, bold=False):
    return _metrics(bold).width(text) * size


# --------------------------------------------------------------------------
# Rich text: a small markup for captions and formulas.
#   **bold**   ^{superscript}   _{subscript}   !!crimson!!

_TOKEN = re.compile(r"(\*\*|!!|\^\{|_\{|\})")
SCRIPT_SCALE = 0.68


def script_size(size):
    """Superscripts and subscripts: smaller than the line, never below the minimum."""
    return max(MIN_TEXT, size * SCRIPT_SCALE)


class Run:
    __slots__ = ("text", "bold", "red", "script")

    def __init__(self, text, bold=False, red=False, script=None):
        self.text = text
        self.bold = bold
        self.red = red
        self.script = script  # None, "sup" or "sub"

    def style(self):
        return (self.bold, self.red, self.script)

    def width(self, size):
        return measure(self.text, script_size(size) if self.script else size, self.bold)


def parse_rich(markup, bold=False):
    runs = []
    state = {"bold": bold, "red": False, "script": None}
    for piece in _TOKEN.split(markup):
        if piece == "**":
            state["bold"] = not state["bold"]
        elif piece == "!!":
            state["red"] = not state["red"]
        elif piece == "^{":
            state["script"] = "sup"
        elif piece == "_{":
            state["script"] = "sub"
        elif piece == "}":
            state["script"] = None
        elif piece:
            runs.append(Run(piece, state["bold"], state["red"], state["script"]))
    return runs


def _split_words(runs):
    """Breaks runs into words; each word is a list of runs, spaces dropped.

    A word carries `space_before`: whether a blank separated it from the
    previous word (scripts attach to the preceding word without a blank).
    """
    words = []
    current = []
    space_pending = False
    for run in runs:
        parts = re.split(r"( +)", run.text)
        for part in parts:
            if not part:
                continue
            if part.startswith(" "):
                if current:
                    words.append((space_pending, current))
                    current = []
                space_pending = True
                continue
            if not current:
                current = [Run(part, run.bold, run.red, run.script)]
            else:
                current.append(Run(part, run.bold, run.red, run.script))
        # a style change inside a word keeps the word together
    if current:
        words.append((space_pending, current))
    return words


def line_width(runs, size):
    return sum(run.width(size) for run in runs)


def wrap_rich(markup, size, width_for_line, bold=False):
    """Greedy word wrap. `width_for_line(i)` gives the width of line i.

    A newline in the markup forces a break; an empty paragraph gives an empty
    line. Returns (lines, fits) where lines are lists of runs.
    """
    lines = []
    fits = True
    for paragraph in markup.split("\n"):
        if not paragraph.strip():
            lines.append([])
            continue
        words = _split_words(parse_rich(paragraph, bold))
        line = []
        for space_before, word in words:
            candidate = line + ([Run(" ", word[0].bold)] if line and space_before else []) + word
            if line and line_width(candidate, size) > width_for_line(len(lines)):
                lines.append(line)
                line = list(word)
            else:
                line = candidate
            if line_width(line, size) > width_for_line(len(lines)):
                fits = False
        lines.append(line)
    return lines, fits


def merge_runs(runs):
    merged = []
    for run in runs:
        if merged and merged[-1].style() == run.style():
            merged[-1] = Run(merged[-1].text + run.text, run.bold, run.red, run.script)
        else:
            merged.append(run)
    return merged


# --------------------------------------------------------------------------
# The document


class Box:
    __slots__ = ("x", "y", "w", "h")

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def cx(self):
        return self.x + self.w / 2

    @property
    def cy(self):
        return self.y + self.h / 2

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def short(self):
        return min(self.w, self.h)

    def inset(self, dx, dy=None):
        dy = dx if dy is None else dy
        return Box(self.x + dx, self.y + dy, self.w - 2 * dx, self.h - 2 * dy)

    def __repr__(self):
        return f"Box({fmt(self.x)}, {fmt(self.y)}, {fmt(self.w)}, {fmt(self.h)})"


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = fmt(value)
        out.append(f'{name}="{escape(str(value))}"')
    return " ".join(out)


class Svg:
    """A screen picture under construction."""

    def __init__(self, name):
        self.name = name
        self._defs = {}
        self._body = []
        self._indent = 1
        self.warnings = []

    # -- raw elements ---------------------------------------------------
    def element(self, tag, **attrs):
        self._body.append("  " * self._indent + f"<{tag} {_attrs(attrs)}/>")

    def open(self, tag, **attrs):
        text = _attrs(attrs)
        self._body.append("  " * self._indent + (f"<{tag} {text}>" if text else f"<{tag}>"))
        self._indent += 1

    def close(self, tag):
        self._indent -= 1
        self._body.append("  " * self._indent + f"</{tag}>")

    def comment(self, text):
        self._body.append("  " * self._indent + f"<!-- {text.replace('--', '-')} -->")

    def group(self, **attrs):
        doc = self

        class _Group:
            def __enter__(self):
                doc.open("g", **attrs)
                return doc

            def __exit__(self, *exc):
                doc.close("g")
                return False

        return _Group()

    # -- paint servers --------------------------------------------------
    @staticmethod
    def _stops(stops):
        """Gradient stops: (offset, colour) or (offset, colour, opacity)."""
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = f' stop-opacity="{fmt(stop[2])}"' if len(stop) > 2 else ""
            out.append(f'<stop offset="{fmt(offset)}" stop-color="{colour}"{opacity}/>')
        return "".join(out)

    def linear(self, ident, stops, x2=0, y2=1):
        if ident not in self._defs:
            inner = self._stops(stops)
            self._defs[ident] = (f'<linearGradient id="{ident}" x1="0" y1="0" x2="{fmt(x2)}" '
                                 f'y2="{fmt(y2)}">{inner}</linearGradient>')
        return f"url(#{ident})"

    def radial(self, ident, stops):
        if ident not in self._defs:
            inner = self._stops(stops)
            self._defs[ident] = (f'<radialGradient id="{ident}" cx="0.5" cy="0.5" r="0.5">'
                                 f'{inner}</radialGradient>')
        return f"url(#{ident})"

    # -- shapes ----------------------------------------------------------
    def rect(self, box, fill="none", stroke=None, width=None, rx=None, **extra):
        self.element("rect", x=float(box.x), y=float(box.y), width=float(box.w),
                     height=float(box.h), rx=None if rx is None else float(rx),
                     fill=fill, stroke=stroke,
                     stroke_width=None if width is None else float(width), **extra)

    def circle(self, cx, cy, r, fill="none", stroke=None, width=None, **extra):
        self.element("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill,
                     stroke=stroke, stroke_width=None if width is None else float(width), **extra)

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, width=None, **extra):
        self.element("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry),
                     fill=fill, stroke=stroke,
                     stroke_width=None if width is None else float(width), **extra)

    def line(self, x1, y1, x2, y2, stroke=DARK_BLUE, width=1.0, **extra):
        self.element("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2),
                     stroke=stroke, stroke_width=float(width), **extra)

    def polygon(self, points, fill="none", stroke=None, width=None, **extra):
        text = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        self.element("polygon", points=text, fill=fill, stroke=stroke,
                     stroke_width=None if width is None else float(width), **extra)

    def polyline(self, points, stroke=DARK_BLUE, width=1.0, **extra):
        text = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        self.element("polyline", points=text, fill="none", stroke=stroke,
                     stroke_width=float(width), **extra)

    def path(self, d, fill="none", stroke=None, width=None, **extra):
        self.element("path", d=d, fill=fill, stroke=stroke,
                     stroke_width=None if width is None else float(width), **extra)

    # -- text ------------------------------------------------------------
    def text(self, x, y, text, size, color=DARK_BLUE, bold=False, anchor="start", **extra):
        if size < MIN_TEXT - 1e-6:
            self.warnings.append(f"text '{text}' at size {fmt(size)} is below the minimum")
        self._body.append("  " * self._indent + "<text " + _attrs(dict(
            x=float(x), y=float(y), font_size=float(size), font_weight="bold" if bold else None,
            fill=color, text_anchor=None if anchor == "start" else anchor, **extra))
            + f">{escape(text)}</text>")

    def runs(self, x, y, runs, size, color=DARK_BLUE, anchor="start"):
        """Draws one line of runs; x is its start, centre or end by anchor."""
        runs = merge_runs(runs)
        if not runs:
            return
        if len(runs) == 1 and not runs[0].script:
            run = runs[0]
            self.text(x, y, run.text, size, CRIMSON if run.red else color, run.bold, anchor)
            return
        total = line_width(runs, size)
        left = x - (total / 2 if anchor == "middle" else total if anchor == "end" else 0)
        for run in runs:
            run_size = script_size(size) if run.script else size
            shift = -0.36 * size if run.script == "sup" else 0.18 * size if run.script == "sub" else 0
            # SVG drops a leading blank: move past it instead of writing it
            text = run.text.lstrip(" ")
            lead = Run(run.text[:len(run.text) - len(text)], run.bold, run.red, run.script)
            if text.strip():
                self.text(left + lead.width(size), y + shift, text, run_size,
                          CRIMSON if run.red else color, run.bold)
            left += run.width(size)

    def fit(self, box, markup, size, bold=False, valign="middle", leading=1.2, min_size=MIN_TEXT,
            width_at=None):
        """The largest size down to `min_size` at which the text fits the box.

        Returns (size, placed lines, fits); nothing is drawn.
        """
        step = 0.25
        current = size
        while True:
            placed, fits = self._layout(box, markup, current, bold, valign, leading, width_at)
            if fits or current - step < min_size - 1e-9:
                return current, placed, fits
            current -= step

    def text_box(self, box, markup, size, color=DARK_BLUE, bold=False, align="middle",
                 valign="middle", leading=1.2, min_size=MIN_TEXT, width_at=None, label=None):
        """Wraps and fits text into a box, shrinking it down to `min_size`.

        `width_at(top, bottom)` may narrow the usable width of a line that
        occupies that vertical span (for text inside an octagon). Returns the
        size used. Text that cannot fit even at `min_size` is drawn at that
        size and reported as a warning.
        """
        current, placed, fits = self.fit(box, markup, size, bold, valign, leading, min_size, width_at)
        if not fits:
            self.warnings.append(f"{label or markup[:40]!r} does not fit {box} at {fmt(current)}")
        for baseline, runs, avail_x, avail_w in placed:
            if align == "middle":
                self.runs(avail_x + avail_w / 2, baseline, runs, current, color, "middle")
            elif align == "end":
                self.runs(avail_x + avail_w, baseline, runs, current, color, "end")
            else:
                self.runs(avail_x, baseline, runs, current, color, "start")
        return current

    def paragraph(self, x, y, width, markup, size, color=DARK_BLUE, leading=1.22, bold=False,
                  draw=True):
        """Flows text from (x, y) downwards at a fixed size; returns the y below it."""
        lines, fits = wrap_rich(markup, size, lambda i: width, bold)
        if not fits:
            self.warnings.append(f"a word of {markup[:40]!r} is wider than {fmt(width)}")
        pitch = size * leading
        if draw:
            for i, runs in enumerate(lines):
                self.runs(x, y + i * pitch + (pitch - size) / 2 + 0.74 * size, runs, size, color)
        return y + len(lines) * pitch

    def _layout(self, box, markup, size, bold, valign, leading, width_at):
        pitch = size * leading
        # the number of lines depends on the widths, which depend on the
        # vertical place of each line: iterate until the count is stable
        count = max(1, markup.count("\n") + 1)
        for _ in range(6):
            height = count * pitch
            top = box.y + ((box.h - height) / 2 if valign == "middle"
                           else box.h - height if valign == "bottom" else 0)

            def span(i, top=top):
                line_top = top + i * pitch + (pitch - size) / 2
                return line_top, line_top + size

            def avail(i):
                if width_at is None:
                    return box.x, box.w
                lo, hi = span(i)
                usable = width_at(lo, hi)
                return box.cx - usable / 2, usable

            lines, fits = wrap_rich(markup, size, lambda i: avail(i)[1], bold)
            if len(lines) == count:
                break
            count = len(lines)
        height = len(lines) * pitch
        fits = fits and height <= box.h + 0.01
        placed = []
        for i, runs in enumerate(lines):
            lo, _ = span(i)
            baseline = lo + 0.74 * size
            x, w = avail(i)
            placed.append((baseline, runs, x, w))
        return placed, fits

    # -- output ------------------------------------------------------------
    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
                f'viewBox="0 0 {WIDTH} {HEIGHT}" version="1.2" baseProfile="tiny">')
        parts = [head, f"  <title>{escape(self.name)}</title>"]
        if self._defs:
            parts.append("  <defs>")
            parts.extend("    " + d for d in self._defs.values())
            parts.append("  </defs>")
        parts.append(f'  <g font-family="{FONT_FAMILY}">')
        parts.extend("  " + line for line in self._body)
        parts.append("  </g>")
        parts.append("</svg>")
        return "\n".join(parts) + "\n"
