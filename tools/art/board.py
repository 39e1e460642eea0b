"""Board pieces: figures, finishes, tools, bushes, grid decorations, particles and the hint hand."""

import math

from svg import *


def beetle(c, p="b"):
    """A round beetle seen from above in a 100 x 100 box, head and feelers at the top: the way it
    faces is the way it walks. Returns (defs, body); p prefixes the gradient ids."""
    d, dd = dark(c, 0.3), dark(c, 0.55)
    defs = (radial(p + "shell", [(0, light(c, 0.5)), (0.55, c), (1, dark(c, 0.12))], cx=0.38, cy=0.3, r=0.75)
            + radial(p + "shade", [(0, INK, 0.22), (0.7, INK, 0.1), (1, INK, 0)], cx=0.5, cy=0.5, r=0.5))
    legs = "".join('<path d="M%s %s L%s %s"/>' % (num(x0), y0, num(x1), y1) for x0, y0, x1, y1 in
                   [(24, 50, 11, 42), (21, 64, 8, 66), (25, 78, 13, 88),
                    (76, 50, 89, 42), (79, 64, 92, 66), (75, 78, 87, 88)])
    body = (
        '<circle cx="50" cy="60" r="42" fill="url(#%sshade)"/>' % p
        + '<g stroke="%s" stroke-width="5.5" stroke-linecap="round">%s</g>' % (hex_(dd), legs)
        + '<path d="M45 19 Q40 9 32 6 M55 19 Q60 9 68 6" fill="none" stroke="%s" stroke-width="3.5" '
          'stroke-linecap="round"/>' % hex_(dd)
        + '<circle cx="31" cy="6" r="4.5" fill="%s"/><circle cx="69" cy="6" r="4.5" fill="%s"/>' % (hex_(d), hex_(d))
        + '<ellipse cx="50" cy="60" rx="31" ry="32" fill="url(#%sshell)" stroke="%s" stroke-width="2.5"/>'
        % (p, hex_(d))
        + '<path d="M50 33 V91" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
        % hex_(d)
        # Apart from each other, the spots can each take the opacity on their fill.
        + '<g fill="%s" fill-opacity="0.9">' % hex_(light(c, 0.6))
        + '<circle cx="37" cy="62" r="5"/><circle cx="63" cy="62" r="5"/>'
          '<circle cx="40" cy="78" r="3.8"/><circle cx="60" cy="78" r="3.8"/></g>'
        + '<ellipse cx="37" cy="44" rx="8" ry="4.5" fill="#fff" opacity="0.45" transform="rotate(-35 37 44)"/>'
        + '<circle cx="50" cy="28" r="15.5" fill="%s"/>' % hex_(dd)
        + '<circle cx="43.5" cy="24" r="6" fill="#fff"/><circle cx="56.5" cy="24" r="6" fill="#fff"/>'
        + '<circle cx="43.5" cy="22.2" r="3.2" fill="%s"/><circle cx="56.5" cy="22.2" r="3.2" fill="%s"/>'
        % (hex_(INK), hex_(INK))
        + '<circle cx="44.6" cy="21" r="1.2" fill="#fff"/><circle cx="57.6" cy="21" r="1.2" fill="#fff"/>'
        + '<path d="M45 34 Q50 37.5 55 34" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
        % hex_(light(c, 0.55))
    )
    return defs, body


def figure(name, c):
    defs, body = beetle(c)
    write(name, document(48, 48, body, defs, view=(0, 0, 100, 100)))


def finish(name, c):
    # A flower-shaped home pad in the figure's colour.
    petals = "".join('<circle cx="%s" cy="%s" r="13"/>' % (
        num(50 + 34 * math.cos(a)), num(50 + 34 * math.sin(a)))
        for a in [i * 2 * math.pi / 10 for i in range(10)])
    defs = radial("pad", [(0, light(c, 0.85)), (1, light(c, 0.6))])
    body = (
        '<g fill="%s">%s</g>' % (hex_(light(c, 0.15)), petals)
        + '<circle cx="50" cy="50" r="37" fill="%s"/>' % hex_(light(c, 0.15))
        + '<circle cx="50" cy="50" r="31" fill="url(#pad)"/>'
        + '<circle cx="50" cy="50" r="22" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="5 5.37" '
          'stroke-linecap="round"/>' % hex_(c)
        + '<path d="M50 38 Q52 48 62 50 Q52 52 50 62 Q48 52 38 50 Q48 48 50 38 Z" fill="%s"/>' % hex_(c)
    )
    write(name, document(48, 48, body, defs, view=(0, 0, 100, 100)))


def tool_background():
    defs = linear("face", [(0, (255, 251, 241)), (1, (246, 231, 203))])
    body = (
        '<rect x="5" y="9" width="90" height="89" rx="22" fill="%s" opacity="0.14"/>' % hex_(INK)
        + '<rect x="5" y="5" width="90" height="88" rx="22" fill="%s"/>' % hex_((226, 205, 168))
        + '<rect x="5" y="4" width="90" height="84" rx="22" fill="url(#face)"/>'
        + '<rect x="12" y="9" width="76" height="30" rx="15" fill="#fff" opacity="0.45"/>'
    )
    write("tool_background", document(48, 48, body, defs, view=(0, 0, 100, 100)))


ARROW = "M50 17 L75 45 L58.5 45 L58.5 77 L41.5 77 L41.5 45 L25 45 Z"


def rotator(name, disc_top, disc_bottom, rim, ring):
    defs = linear("disc", [(0, disc_top), (1, disc_bottom)])
    body = (
        '<circle cx="50" cy="52" r="45" fill="%s" opacity="0.18"/>' % hex_(INK)
        + '<circle cx="50" cy="50" r="45" fill="url(#disc)" stroke="%s" stroke-width="3"/>' % hex_(rim)
        + (ring or "")
        + '<path d="%s" fill="%s" opacity="0.35" transform="translate(0 3)" stroke="%s" stroke-width="5" '
          'stroke-linejoin="round"/>' % (ARROW, hex_(dark(disc_bottom, 0.4)), hex_(dark(disc_bottom, 0.4)))
        + '<path d="%s" fill="#fff" stroke="#fff" stroke-width="5" stroke-linejoin="round"/>' % ARROW
    )
    write(name, document(48, 48, body, defs, view=(0, 0, 100, 100)))


def rotators():
    # The dynamic rotator turns when tapped: warm gold with a dashed "spinning" ring.
    ring = ('<circle cx="50" cy="50" r="36.5" fill="none" stroke="#fff" stroke-width="3.5" '
            'stroke-dasharray="7 7.33" stroke-linecap="round" opacity="0.85"/>')
    rotator("dynamic_rotator", GOLD_LIGHT, GOLD, GOLD_DARK, ring)
    # The static rotator never turns: slate with four rivets.
    rivets = "".join('<circle cx="%s" cy="%s" r="3.2" fill="#fff" opacity="0.55"/>' % p
                     for p in [("19", "50"), ("81", "50"), ("50", "84"), ("27", "75"), ("73", "75")][:4])
    rotator("static_rotator", (86, 104, 140), (40, 54, 84), (24, 34, 58), rivets)


def portal():
    # A swirl that the board turns without end.
    defs = radial("well", [(0, (30, 16, 70)), (0.55, (104, 56, 170)), (1, PINK)])
    arms = []
    for k in range(3):
        left, right = [], []
        steps = 24
        for i in range(steps + 1):
            t = i / steps
            r = 5 + 38 * t
            a = k * 2 * math.pi / 3 - t * 1.5 * math.pi
            w = 1.2 + 7.5 * math.sin(math.pi * min(1, t * 1.15))
            x, y = 50 + r * math.cos(a), 50 + r * math.sin(a)
            # normal of the spiral at this point
            dx = 38 * math.cos(a) + r * 1.5 * math.pi * math.sin(a)
            dy = 38 * math.sin(a) - r * 1.5 * math.pi * math.cos(a)
            n = math.hypot(dx, dy)
            nx, ny = -dy / n, dx / n
            left.append((x + nx * w / 2, y + ny * w / 2))
            right.append((x - nx * w / 2, y - ny * w / 2))
        pts = left + right[::-1]
        arms.append('<path d="M%s Z"/>' % " L".join("%s %s" % (num(x), num(y)) for x, y in pts))
    body = (
        '<circle cx="50" cy="52" r="46" fill="%s" opacity="0.18"/>' % hex_(INK)
        + '<circle cx="50" cy="50" r="46" fill="url(#well)"/>'
        + '<g fill="#fff" opacity="0.85">%s</g>' % "".join(arms)
        + '<circle cx="50" cy="50" r="7" fill="#fff"/>'
        + '<circle cx="50" cy="50" r="46" fill="none" stroke="%s" stroke-width="3"/>' % hex_((90, 40, 140))
    )
    write("portal", document(48, 48, body, defs, view=(0, 0, 100, 100)))


LEAF_PATH = "M50 28 C63 36 66 56 50 72 C34 56 37 36 50 28 Z"


def gate_platform():
    # A round pressure plate with the leaf of the bush it opens.
    defs = linear("plate", [(0, LEAF_LIGHT), (1, LEAF)])
    body = (
        '<circle cx="50" cy="53" r="43" fill="%s" opacity="0.18"/>' % hex_(INK)
        + '<circle cx="50" cy="50" r="43" fill="url(#plate)" stroke="%s" stroke-width="3"/>' % hex_(LEAF_DARK)
        + '<circle cx="50" cy="50" r="32" fill="none" stroke="#fff" stroke-width="3" opacity="0.55"/>'
        + '<path d="%s" fill="#fff"/>' % LEAF_PATH
        + '<path d="M50 36 V66" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % hex_(LEAF)
    )
    write("gate_platform", document(48, 48, body, defs, view=(0, 0, 100, 100)))


def bushes():
    dark_, mid, hi = LEAF_DARK, LEAF, LEAF_LIGHT
    blobs = [(28, 60, 22), (72, 60, 22), (50, 38, 25), (50, 64, 25), (27, 38, 16), (73, 38, 16)]
    shade = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (x, y + 3, r) for x, y, r in blobs)
    base = "".join('<circle cx="%s" cy="%s" r="%s"/>' % b for b in blobs)
    tops = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (num(x - r * 0.18), num(y - r * 0.22), num(r * 0.72))
                   for x, y, r in blobs)
    marks = "".join('<path d="M%s %s q4 -5 8 0"/>' % (x, y) for x, y in
                    [(22, 34), (44, 26), (62, 30), (70, 50), (30, 54), (48, 56), (58, 70), (20, 66)])
    closed = (
        '<ellipse cx="50" cy="86" rx="40" ry="9" fill="%s" opacity="0.16"/>' % hex_(INK)
        + '<g fill="%s">%s</g>' % (hex_(dark(dark_, 0.2)), shade)
        + '<g fill="%s">%s</g>' % (hex_(dark_), base)
        + '<g fill="%s">%s</g>' % (hex_(mid), tops)
        + '<g fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round" opacity="0.9">%s</g>'
        % (hex_(hi), marks)
    )
    write("closed_bush", document(55, 55, closed, view=(0, 0, 100, 100)))

    # Opened: the bush has parted into a low ring of tufts around a sandy clearing.
    ring = []
    for i in range(10):
        a = i * 2 * math.pi / 10 + 0.2
        x, y = 50 + 37 * math.cos(a), 50 + 37 * math.sin(a)
        ring.append((x, y, 10.5 if i % 2 else 12.5))
    clear = radial("clear", [(0, (246, 236, 210)), (1, (232, 214, 176))])
    opened = (
        '<circle cx="50" cy="50" r="33" fill="url(#clear)"/>'
        + '<g fill="%s">%s</g>' % (hex_(dark_), "".join(
            '<circle cx="%s" cy="%s" r="%s"/>' % (num(x), num(y + 2), num(r)) for x, y, r in ring))
        + '<g fill="%s">%s</g>' % (hex_(mid), "".join(
            '<circle cx="%s" cy="%s" r="%s"/>' % (num(x - 1.5), num(y - 1.5), num(r * 0.72)) for x, y, r in ring))
        + '<g fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round">%s</g>' % (hex_(hi), "".join(
            '<path d="M%s %s q3 -4 6 0"/>' % (num(x - 4), num(y - 2)) for x, y, r in ring[::2]))
        + '<g fill="%s" fill-opacity="0.6"><circle cx="44" cy="46" r="2"/><circle cx="57" cy="55" r="1.6"/>'
          '<circle cx="52" cy="41" r="1.3"/></g>' % hex_((205, 184, 140))
    )
    write("opened_bush", document(55, 55, opened, clear, view=(0, 0, 100, 100)))

    petals = "".join('<circle cx="%s" cy="%s" r="4.3"/>' % (
        num(10 + 5 * math.cos(a)), num(10 + 5 * math.sin(a)))
        for a in [-math.pi / 2 + i * 2 * math.pi / 5 for i in range(5)])
    flower = ('<g fill="#ff8fb8" stroke="#e8608f" stroke-width="0.8">%s</g>' % petals
              + '<circle cx="10" cy="10" r="3.2" fill="#ffe066"/>')
    write("bush_flower", document(10, 10, flower, view=(0, 0, 20, 20)))


def grid():
    points = []
    teeth = 8
    for i in range(teeth * 2 + 1):
        x = 4 + i * (130 / (teeth * 2))
        points.append("%s %s" % (num(x), 2.2 if i % 2 else 7.8))
    line = ('<polyline points="%s" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="0.8"/>' % (" ".join(points), hex_(GRID_TEAL)))
    write("grid_horizontal_zigzag", document(69, 5, line, view=(0, 0, 138, 10)))
    write("grid_vertical_zigzag", document(5, 69, '<g transform="translate(10 0) rotate(90)">%s</g>' % line,
                                          view=(0, 0, 10, 138)))
    circle = ('<circle cx="10" cy="10" r="7" fill="#eef9f7" stroke="%s" stroke-width="3.2" opacity="0.9"/>'
              % hex_(GRID_TEAL))
    write("grid_circle", document(10, 10, circle, view=(0, 0, 20, 20)))


def dust_particle():
    defs = radial("glow", [(0, WHITE), (0.35, WHITE, 0.75), (1, WHITE, 0)])
    write("dust_particle", document(8, 8, '<circle cx="8" cy="8" r="8" fill="url(#glow)"/>', defs,
                                    view=(0, 0, 16, 16)))


def board_hand():
    # A gloved hand whose fingertip sits 20 points right of and below the top-left corner.
    outline = hex_(INK)
    hand = (
        '<path d="M41 50 V14 a8 8 0 0 1 16 0 V42" />'
        + '<path d="M57 44 a7.5 7.5 0 0 1 15 0 v4 a7 7 0 0 1 14 2 v22 c0 16 -10 26 -26 26 h-6 '
          'c-12 0 -19 -6 -26 -16 l-12 -17 a7.5 7.5 0 0 1 11.5 -9.5 l9 9 V50 Z"/>'
    )
    body = (
        '<g transform="translate(20 20) rotate(-28) scale(0.68) translate(-49 -6)">'
        + '<g transform="translate(3 4)" fill="%s" opacity="0.18">%s</g>' % (outline, hand)
        + '<g fill="#fff" stroke="%s" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round">%s</g>'
        % (outline, hand)
        + '<path d="M57 44 v10 M72 48 v8" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % outline
        + '<rect x="33" y="92" width="50" height="13" rx="5" fill="%s" stroke="%s" stroke-width="4.5"/>'
        % (hex_(ORANGE), outline)
        + '</g>'
    )
    write("board_hand", document(90, 90, body))


def main():
    figure("orange_figure", ORANGE)
    figure("blue_figure", BLUE)
    figure("violet_figure", VIOLET)
    finish("orange_finish", ORANGE)
    finish("blue_finish", BLUE)
    finish("violet_finish", VIOLET)
    tool_background()
    rotators()
    portal()
    gate_platform()
    bushes()
    grid()
    dust_particle()
    board_hand()
