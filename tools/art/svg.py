"""Small helpers shared by the image scripts: the palette, colour mixing and SVG documents."""

import os
import re

# The game's palette (RGB).
INK = (0, 12, 36)
PALE_BLUE = (150, 198, 208)
ORANGE = (242, 106, 69)
BLUE = (12, 118, 116)
VIOLET = (131, 114, 191)
GRID_TEAL = (66, 183, 182)
BUTTON_ORANGE = (234, 102, 63)
WATCH_GREEN = (7, 167, 110)
DUST_YELLOW = (252, 240, 177)
PINK = (255, 49, 125)
TEAL = (62, 137, 153)
MUTED_TEAL = (88, 161, 176)
TURQUOISE = (176, 255, 250)
WHITE = (255, 255, 255)

# Supporting colours of the same family.
CREAM = (255, 248, 234)
SAND = (240, 222, 188)
GOLD = (247, 181, 56)
GOLD_LIGHT = (255, 221, 120)
GOLD_DARK = (196, 128, 28)
LEAF = (86, 170, 110)
LEAF_LIGHT = (134, 204, 140)
LEAF_DARK = (48, 122, 86)
MOSS = (128, 192, 146)
MOSS_DARK = (84, 150, 112)
BELLY = (233, 246, 226)
BLUSH = (255, 142, 142)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def hex_(c):
    return "#%02x%02x%02x" % tuple(c)


def light(c, t=0.35):
    return mix(c, WHITE, t)


def dark(c, t=0.35):
    return mix(c, INK, t)


def num(v):
    """A compact number for attributes: at most two decimals, no trailing zeros."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
    attrs = 'x1="%s" y1="%s" x2="%s" y2="%s"' % (num(x1), num(y1), num(x2), num(y2))
    if units:
        attrs += ' gradientUnits="%s"' % units
    return '<linearGradient id="%s" %s>%s</linearGradient>' % (id_, attrs, _stops(stops))


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    attrs = 'cx="%s" cy="%s" r="%s"' % (num(cx), num(cy), num(r))
    if fx is not None:
        attrs += ' fx="%s" fy="%s"' % (num(fx), num(fy))
    if units:
        attrs += ' gradientUnits="%s"' % units
    return '<radialGradient id="%s" %s>%s</radialGradient>' % (id_, attrs, _stops(stops))


def _stops(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1
        extra = '' if opacity == 1 else ' stop-opacity="%s"' % num(opacity)
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (num(offset), hex_(colour), extra))
    return "".join(out)


def document(width, height, body, defs="", view=None):
    """An SVG document whose natural size is width x height points."""
    view = view or (0, 0, width, height)
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (
        num(width), num(height), " ".join(num(v) for v in view))
    defs = "<defs>%s</defs>" % defs if defs else ""
    return head + defs + body + "</svg>\n"


OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "Images")


_TAG = re.compile(r'<(/?)([A-Za-z]+)((?:[^>"]|"[^"]*")*?)(/?)>')
_SHAPES = {"rect", "circle", "ellipse", "path", "polygon", "polyline", "line"}


def _attribute(attrs, name):
    found = re.search(r'(?:^|\s)%s="([^"]*)"' % name, attrs)
    return found.group(1) if found else None


def ellipse_path(cx, cy, rx, ry):
    """An ellipse as a closed path; several, all drawn the same way round, fill their union in one path."""
    return "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ" % (
        num(cx - rx), num(cy), num(rx), num(ry), num(cx + rx), num(cy), num(rx), num(ry), num(cx - rx), num(cy))


def fold_opacity(content):
    """Moves the opacity of a shape that is only filled, or only stroked, onto that paint.

    Both look the same (at most one step of 255 apart on antialiased edges), but a renderer draws an element
    with opacity into a picture of its own the size of the whole image and blends that in, which made a
    full-screen background forty times slower to draw. A shape both filled and stroked keeps its opacity: the
    two paints overlap, and each at that opacity would show through the other.
    """
    out = []
    last = 0
    stack = [("svg", "black", "none")]
    for tag in _TAG.finditer(content):
        closing, name, attrs, empty = tag.group(1), tag.group(2), tag.group(3), tag.group(4)
        if closing:
            if len(stack) > 1:
                stack.pop()
            continue
        fill = _attribute(attrs, "fill") or stack[-1][1]
        stroke = _attribute(attrs, "stroke") or stack[-1][2]
        if not empty:
            stack.append((name, fill, stroke))
            continue
        opacity = _attribute(attrs, "opacity")
        if name not in _SHAPES or opacity is None or re.search(r'\s(filter|mask)=', attrs):
            continue
        if (fill == "none") == (stroke == "none"):
            continue
        paint = "fill-opacity" if stroke == "none" else "stroke-opacity"
        if _attribute(attrs, paint) is not None:
            continue
        folded = re.sub(r'(^|\s)opacity="', r'\1%s="' % paint, attrs, count=1)
        out.append(content[last:tag.start(3)] + folded)
        last = tag.end(3)
    out.append(content[last:])
    return "".join(out)


def write(name, content):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(fold_opacity(content))
