"""The level map: its tiling ground, hanging vines, winding road, level stones and the last sign.

The ground, vines and road are stacked from the bottom up at the map's full width, so each tile's
top edge continues into the bottom edge of the next one: every shape that crosses an edge is drawn
again on the opposite edge, and the curves repeat a whole number of times per tile.
"""

import math
import random

from svg import *
import ui

MAP_W = 390
GROUND_H = 1040
VINES_H = 1300
ROAD_W = 44
FIRST_ROAD_H = 880
ROAD_H = 924
ROAD_WAVE = 231  # ROAD_H holds exactly four waves


def wrapped(height, y, reach, draw):
    """draw(y) at y, and again one tile higher or lower when the shape crosses an edge."""
    out = draw(y)
    if y - reach < 0:
        out += draw(y + height)
    if y + reach > height:
        out += draw(y - height)
    return out


def ground():
    rnd = random.Random(11)
    H = GROUND_H
    parts = ['<rect width="%d" height="%d" fill="%s"/>' % (MAP_W, H, hex_(PALE_BLUE))]
    # broad light patches
    for _ in range(9):
        x, y, rx, ry = rnd.uniform(0, MAP_W), rnd.uniform(0, H), rnd.uniform(60, 130), rnd.uniform(40, 90)
        parts.append(wrapped(H, y, ry, lambda yy, x=x, rx=rx, ry=ry: (
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" opacity="0.09"/>'
            % (num(x), num(yy), num(rx), num(ry)))))
    # ponds with ripples
    for _ in range(4):
        x, y, r = rnd.choice([rnd.uniform(30, 110), rnd.uniform(280, 360)]), rnd.uniform(0, H), rnd.uniform(18, 30)
        parts.append(wrapped(H, y, r * 1.6, lambda yy, x=x, r=r: (
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.55"/>'
            % (num(x), num(yy), num(r * 1.5), num(r), hex_((128, 182, 196)))
            + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#fff" stroke-width="2" opacity="0.35"/>'
            % (num(x), num(yy), num(r * 1.1), num(r * 0.6)))))
    # grass tufts and pebbles
    for _ in range(26):
        x, y = rnd.uniform(8, MAP_W - 8), rnd.uniform(0, H)
        if rnd.random() < 0.6:
            c = rnd.choice([(112, 176, 150), (122, 186, 156), (100, 164, 146)])
            parts.append(wrapped(H, y, 12, lambda yy, x=x, c=c: (
                '<path d="M%s %s q-3 -10 -8 -13 M%s %s q0 -12 0 -15 M%s %s q3 -10 8 -13" fill="none" stroke="%s" '
                'stroke-width="3" stroke-linecap="round"/>' % (num(x - 3), num(yy), num(x), num(yy), num(x + 3),
                                                               num(yy), hex_(c)))))
        else:
            r = rnd.uniform(3, 6)
            parts.append(wrapped(H, y, r, lambda yy, x=x, r=r: (
                '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.8"/>'
                % (num(x), num(yy), num(r * 1.3), num(r), hex_((222, 236, 232))))))
    write("map_background", document(MAP_W, H, "".join(parts)))


def vine_x(side, y, H):
    base = 18 if side == "left" else MAP_W - 18
    sway = 12 * math.sin(2 * math.pi * 3 * y / H + (0 if side == "left" else 1.7))
    return base + (sway if side == "left" else -sway)


def vines():
    rnd = random.Random(5)
    H = VINES_H
    parts = []
    for side in ("left", "right"):
        pts = ["%s %s" % (num(vine_x(side, y, H)), num(y)) for y in range(-20, H + 21, 10)]
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
                     'stroke-linejoin="round"/>' % (" ".join(pts), hex_(LEAF_DARK)))
        inward = 1 if side == "left" else -1
        count = 16
        for i in range(count):
            y = (i + rnd.uniform(0.1, 0.9)) * H / count
            x = vine_x(side, y, H)
            toward = inward if i % 2 == 0 else -inward
            angle = (-25 if toward > 0 else 205) + rnd.uniform(-20, 20)
            scale = rnd.uniform(0.42, 0.62) if toward > 0 else rnd.uniform(0.3, 0.42)
            colour = rnd.choice([LEAF, LEAF_LIGHT, MOSS])
            parts.append(wrapped(H, y, 50, lambda yy, x=x, a=angle, s=scale, c=colour: ui.leaf_shape(
                x, yy, a, s, c, vein=light(c, 0.25))))
            if rnd.random() < 0.35:
                fx, fy = x + inward * rnd.uniform(8, 20), y + rnd.uniform(-20, 20)
                petal = rnd.choice([(255, 190, 210), (255, 255, 255), (255, 220, 130)])
                parts.append(wrapped(H, fy, 12, lambda yy, fx=fx, p=petal: ui.flower_shape(fx, yy, 11, p)))
    write("map_branches", document(MAP_W, H, "".join(parts)))


def road_x(u):
    return ROAD_W / 2 + 8 * math.sin(2 * math.pi * u / ROAD_WAVE)


def road(name, height, u0, start):
    """A sandy path with stepping stones; u counts upwards from the bottom of the whole road."""
    first = 6 if start else -20
    pts = []
    for y in range(-20, height + 21, 6):
        u = u0 + height - y
        if u - u0 < first:
            continue
        pts.append("%s %s" % (num(road_x(u)), num(y)))
    band = (
        '<polyline points="%s" fill="none" stroke="%s" stroke-width="20" stroke-linecap="round" '
        'stroke-linejoin="round" opacity="0.55"/>' % (" ".join(pts), hex_((236, 226, 200)))
        + '<polyline points="%s" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (" ".join(pts), hex_((246, 236, 212)))
    )
    stones = []
    step = ROAD_WAVE / 11
    k = math.ceil(u0 / step)
    while k * step <= u0 + height + 6:
        u = k * step
        y = u0 + height - u
        if u - u0 >= (12 if start else -6):
            stones.append('<ellipse cx="%s" cy="%s" rx="4.2" ry="3.2" fill="%s"/>' % (
                num(road_x(u)), num(y), hex_((216, 198, 160))))
        k += 1
    write(name, document(ROAD_W, height, band + "".join(stones)))


def roads():
    road("map_first_line", FIRST_ROAD_H, 0, True)
    road("map_line", ROAD_H, FIRST_ROAD_H, False)


def bottom_leaves():
    rnd = random.Random(3)
    parts = []
    # a hedge of round bushes along the bottom edge
    for x, r, c in [(0, 60, LEAF_DARK), (70, 48, LEAF), (150, 56, LEAF_DARK), (235, 46, LEAF), (310, 58, LEAF_DARK),
                    (390, 52, LEAF), (40, 38, LEAF_LIGHT), (200, 36, LEAF_LIGHT), (350, 36, LEAF_LIGHT)]:
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (x, 150 - r * 0.55, r, hex_(c)))
    for x, y, a, s, c in [(20, 70, -70, 0.6, LEAF), (110, 60, -100, 0.55, LEAF_LIGHT), (180, 78, -60, 0.5, MOSS),
                          (262, 64, -115, 0.6, LEAF), (335, 72, -80, 0.5, LEAF_LIGHT), (372, 90, -120, 0.45, MOSS)]:
        parts.append(ui.leaf_shape(x, y, a, s, c, vein=light(c, 0.25)))
    for x, y, r, c in [(60, 96, 11, (255, 190, 210)), (128, 110, 9, (255, 255, 255)), (214, 100, 10, (255, 220, 130)),
                       (286, 108, 9, (255, 190, 210)), (352, 104, 11, (255, 255, 255))]:
        parts.append(ui.flower_shape(x, y, r, c))
    parts.append('<rect x="0" y="138" width="390" height="12" fill="%s"/>' % hex_(LEAF_DARK))
    write("map_bottom_leaves", document(MAP_W, 150, "".join(parts)))


def stone(name, top, bottom, rim, glyph="", decor=""):
    # A round stepping stone for a map point; the level number is written over its middle.
    defs = linear("face", [(0, top), (1, bottom)])
    body = (
        '<ellipse cx="50" cy="58" rx="40" ry="38" fill="%s" opacity="0.2"/>' % hex_(INK)
        + '<circle cx="50" cy="52" r="40" fill="%s"/>' % hex_(rim)
        + '<circle cx="50" cy="48" r="40" fill="url(#face)"/>'
        + '<path d="M24 30 Q36 16 56 14" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" '
          'opacity="0.55"/>'
        + decor + glyph
    )
    write(name, document(76, 76, body, defs, view=(0, 0, 100, 100)))


def level_stones():
    stone("not_solved_level", (255, 253, 246), (244, 232, 208), (214, 196, 160))
    leaves = (ui.leaf_shape(80, 82, -40, 0.22, LEAF) + ui.leaf_shape(82, 80, 10, 0.18, LEAF_LIGHT)
              + ui.sparkle(82, 18, 9, "#fff"))
    stone("solved_level", GOLD_LIGHT, GOLD, GOLD_DARK, decor=leaves)
    camera = ('<g fill="none" stroke="#fff" stroke-width="5" stroke-linejoin="round">'
              '<path d="M26 40 Q26 35 31 35 H38 L43 28 H57 L62 35 H69 Q74 35 74 40 V64 Q74 69 69 69 H31 '
              'Q26 69 26 64 Z"/><circle cx="50" cy="51" r="10"/></g>'
              '<circle cx="66" cy="43" r="2.5" fill="#fff"/>')
    stone("instagram_level", (255, 160, 190), (236, 80, 130), (190, 50, 100), glyph=camera)
    app = ('<rect x="28" y="26" width="44" height="44" rx="13" fill="#fff"/>'
           + ui.sparkle(50, 48, 15, hex_(VIOLET))
           + '<circle cx="63" cy="36" r="3" fill="%s"/>' % hex_(GOLD))
    stone("vantrelle_level", light(VIOLET, 0.35), VIOLET, dark(VIOLET, 0.3), glyph=app)


def coming_soon():
    # The sign at the top of the map, under "more levels / coming soon".
    defs = linear("board", [(0, (255, 250, 238)), (1, (250, 234, 204))])
    wood = (196, 146, 96)
    parts = [
        '<rect x="92" y="250" width="18" height="105" rx="6" fill="%s"/>' % hex_(dark(wood, 0.1)),
        '<rect x="280" y="250" width="18" height="105" rx="6" fill="%s"/>' % hex_(dark(wood, 0.1)),
        '<rect x="40" y="156" width="310" height="172" rx="30" fill="%s" opacity="0.18"/>' % hex_(INK),
        '<rect x="40" y="148" width="310" height="172" rx="30" fill="%s"/>' % hex_(wood),
        '<rect x="48" y="156" width="294" height="156" rx="24" fill="url(#board)"/>',
    ]
    for x, y, a, s, c in [(60, 160, -150, 0.7, LEAF), (40, 176, -110, 0.6, LEAF_LIGHT), (96, 148, -170, 0.5, MOSS),
                          (330, 160, -30, 0.7, LEAF), (350, 176, -70, 0.6, LEAF_LIGHT), (294, 148, -10, 0.5, MOSS),
                          (52, 314, 150, 0.5, LEAF), (338, 314, 30, 0.5, LEAF)]:
        parts.append(ui.leaf_shape(x, y, a, s, c, vein=light(c, 0.25)))
    for x, y, r, c in [(70, 150, 14, (255, 190, 210)), (322, 150, 14, (255, 255, 255)), (196, 140, 12, (255, 220, 130)),
                       (44, 300, 10, (255, 255, 255)), (346, 300, 10, (255, 190, 210))]:
        parts.append(ui.flower_shape(x, y, r, c))
    parts.append(ui.sparkle(120, 96, 10, "#fff", 0.8) + ui.sparkle(270, 84, 8, "#fff", 0.8)
                 + ui.sparkle(196, 60, 12, hex_(GOLD_LIGHT)))
    write("coming_soon_image", document(MAP_W, 355, "".join(parts), defs))


def main():
    ground()
    vines()
    roads()
    bottom_leaves()
    level_stones()
    coming_soon()
