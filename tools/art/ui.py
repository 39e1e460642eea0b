"""Buttons, bar items, popups, the builder's icons and the full-screen pictures."""

import math

from svg import *
import board
import creature


def bar_item(name, glyph):
    # A white round button with an ink glyph: it reads on every screen's ground, light or dark.
    body = (
        '<circle cx="44" cy="47" r="40" fill="%s" opacity="0.16"/>' % hex_(INK)
        + '<circle cx="44" cy="44" r="40" fill="#fff"/>'
        + '<circle cx="44" cy="44" r="36.5" fill="none" stroke="%s" stroke-width="3"/>' % hex_((233, 242, 244))
        + '<g fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round">%s</g>'
        % (hex_(INK), glyph)
    )
    write(name, document(44, 44, body, view=(0, 0, 88, 88)))


def bar_items():
    bar_item("menu_icon", '<path d="M28 32 H60 M28 44 H60 M28 56 H60"/>')
    bar_item("plus_icon", '<path d="M44 27 V61 M27 44 H61"/>')
    bar_item("back_icon", '<path d="M30 44 H60 M42 31 L29 44 L42 57"/>')
    # restart: an open ring with an arrowhead at its upper end
    a0, a1, r = math.radians(-50), math.radians(220), 17
    x0, y0 = 44 + r * math.cos(a0), 44 + r * math.sin(a0)
    x1, y1 = 44 + r * math.cos(a1), 44 + r * math.sin(a1)
    bar_item("restart_icon", '<path d="M%s %s A%s %s 0 1 0 %s %s"/><path d="M%s %s L%s %s L%s %s" fill="%s"/>' % (
        num(x1), num(y1), r, r, num(x0), num(y0), num(x0 - 10), num(y0 - 1), num(x0), num(y0),
        num(x0 - 1), num(y0 + 10), hex_(INK)))
    # settings: a gear
    teeth, outer, inner = 8, 21, 15.5
    pts = []
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * 2 * math.pi
        rr = outer if (i % 4) in (0, 1) else inner
        pts.append("%s %s" % (num(44 + rr * math.cos(a - 0.2)), num(44 + rr * math.sin(a - 0.2))))
    gear = ('<path d="M%s Z" fill="%s" stroke="%s" stroke-width="3"/>' % (" L".join(pts), hex_(INK), hex_(INK))
            + '<circle cx="44" cy="44" r="7" fill="#fff" stroke="none"/>')
    bar_item("settings_icon", gear)


def candy_button(name, top, bottom, glyph, size=64):
    # A round, slightly raised button for the game screen's bottom controls (128 x 128 units).
    defs = linear("face", [(0, top), (1, bottom)])
    body = (
        '<circle cx="64" cy="70" r="58" fill="%s" opacity="0.18"/>' % hex_(INK)
        + '<circle cx="64" cy="66" r="58" fill="%s"/>' % hex_(dark(bottom, 0.25))
        + '<circle cx="64" cy="60" r="58" fill="url(#face)"/>'
        + '<ellipse cx="64" cy="30" rx="38" ry="16" fill="#fff" opacity="0.25"/>'
        + glyph
    )
    write(name, document(size, size, body, defs, view=(0, 0, 128, 128)))


def game_buttons():
    skip = ('<g fill="#fff" stroke="#fff" stroke-width="6" stroke-linejoin="round">'
            '<path d="M34 40 L60 60 L34 80 Z"/><path d="M60 40 L86 60 L60 80 Z"/>'
            '<rect x="89" y="40" width="7" height="40" rx="2"/></g>')
    candy_button("skip_icon", light(WATCH_GREEN, 0.3), WATCH_GREEN, skip)
    bulb = (
        '<path d="M64 26 C48 26 38 38 38 52 C38 62 44 68 49 74 C52 78 52 82 52 84 H76 C76 82 76 78 79 74 '
        'C84 68 90 62 90 52 C90 38 80 26 64 26 Z" fill="#fff"/>'
        + '<rect x="52" y="88" width="24" height="6" rx="3" fill="#fff"/>'
        + '<rect x="55" y="97" width="18" height="5" rx="2.5" fill="#fff"/>'
        + '<path d="M50 50 Q52 38 62 35" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
          'opacity="0.55"/>' % hex_(GOLD)
    )
    candy_button("hints_icon", GOLD_LIGHT, (244, 160, 40), bulb)
    badge = ('<rect x="2" y="2" width="66" height="46" rx="23" fill="%s" stroke="%s" stroke-width="4"/>'
             % (hex_(CREAM), hex_(GOLD)))
    write("hints_badge", document(35, 25, badge, view=(0, 0, 70, 50)))


def key(x, y, angle, scale, p):
    """A golden key (about 100 units long before scaling), bow at (x, y)."""
    defs = linear(p + "gold", [(0, GOLD_LIGHT), (1, GOLD)])
    outline = hex_(GOLD_DARK)
    body = (
        '<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (num(x), num(y), num(angle), num(scale))
        + '<g fill="url(#%sgold)" stroke="%s" stroke-width="4" stroke-linejoin="round">' % (p, outline)
        + '<rect x="14" y="-8" width="86" height="16" rx="6"/>'
        + '<path d="M70 6 V28 H82 V6 Z M86 6 V20 H97 V6 Z"/>'
        + '<circle cx="0" cy="0" r="26"/></g>'
        + '<circle cx="0" cy="0" r="10" fill="%s" stroke="%s" stroke-width="4"/>' % (hex_(CREAM), outline)
        + '<path d="M-12 -12 A17 17 0 0 1 6 -16" fill="none" stroke="#fff" stroke-width="4" '
          'stroke-linecap="round" opacity="0.7"/>'
        + '</g>'
    )
    return defs, body


def sparkle(x, y, r, colour="#fff", opacity=1.0):
    return ('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s" opacity="%s"/>' % (
        num(x), num(y - r), num(x + r * 0.15), num(y - r * 0.15), num(x + r), num(y),
        num(x + r * 0.15), num(y + r * 0.15), num(x), num(y + r),
        num(x - r * 0.15), num(y + r * 0.15), num(x - r), num(y),
        num(x - r * 0.15), num(y - r * 0.15), num(x), num(y - r), colour, num(opacity)))


def confetti(items):
    return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (x, y, r, hex_(c)) for x, y, r, c in items)


def popups():
    # The panel: a warm card with a soft rim; the action button hangs over its lower edge.
    defs = linear("card", [(0, (255, 252, 245)), (1, (253, 238, 214))])
    leaf = lambda x, y, a, s, c: (
        '<path d="M0 0 C10 -14 30 -14 40 0 C30 14 10 14 0 0 Z" fill="%s" transform="translate(%s %s) rotate(%s) '
        'scale(%s)"/>' % (hex_(c), num(x), num(y), num(a), num(s)))
    panel = (
        '<rect x="0" y="0" width="315" height="434" rx="36" fill="%s"/>' % hex_((236, 214, 178))
        + '<rect x="0" y="0" width="315" height="428" rx="36" fill="url(#card)"/>'
        + '<rect x="7" y="7" width="301" height="414" rx="30" fill="none" stroke="#fff" stroke-width="3" '
          'opacity="0.8"/>'
        + leaf(10, 40, -70, 0.9, LEAF) + leaf(14, 52, -35, 0.7, LEAF_LIGHT)
        + leaf(305, 380, 110, 0.9, LEAF) + leaf(300, 368, 145, 0.7, LEAF_LIGHT)
    )
    write("popup_background", document(315, 434, panel, defs))

    close = ('<circle cx="36" cy="36" r="32" fill="%s"/>' % hex_((236, 218, 188))
             + '<path d="M24 24 L48 48 M48 24 L24 48" stroke="#fff" stroke-width="7" stroke-linecap="round"/>')
    write("close_icon", document(36, 36, close, view=(0, 0, 72, 72)))

    play = ('<circle cx="22" cy="22" r="19" fill="none" stroke="#fff" stroke-width="3.5"/>'
            '<path d="M17 13 L31 22 L17 31 Z" fill="#fff" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>')
    write("play_icon", document(22, 22, play, view=(0, 0, 44, 44)))

    kd, kb = key(28, 74, 0, 0.78, "k")
    badge = (
        '<circle cx="74" cy="78" r="66" fill="%s" opacity="0.2"/>' % hex_(INK)
        + '<circle cx="74" cy="74" r="66" fill="#fff"/>'
        + '<circle cx="74" cy="74" r="58" fill="url(#disc)"/>'
        + '<g transform="rotate(-40 74 74) translate(-4 0)">%s</g>' % kb
        + sparkle(112, 40, 9)
    )
    write("watch_keys_icon", document(74, 74, badge, kd + radial("disc", [(0, (255, 244, 214)), (1, (255, 214, 140))]),
                                      view=(0, 0, 148, 148)))

    # Media pictures, 200 x 200 units each.
    colours = [ORANGE, BLUE, VIOLET, GOLD, PINK]
    bits = [(30, 40, 5, ORANGE), (170, 36, 4, BLUE), (176, 150, 5, VIOLET), (24, 158, 4, GOLD),
            (44, 104, 3, PINK), (160, 96, 3, GOLD), (100, 186, 4, BLUE), (104, 14, 3, VIOLET)]
    paw_defs = linear("paw", [(0, light(ORANGE, 0.25)), (1, ORANGE)]) + radial(
        "halo", [(0, (255, 246, 214)), (1, (255, 246, 214), 0)])
    toe = lambda x, y, a: ('<ellipse cx="%s" cy="%s" rx="17" ry="21" transform="rotate(%s %s %s)"/>'
                           % (x, y, a, x, y))
    paw = (
        '<circle cx="100" cy="104" r="92" fill="url(#halo)"/>'
        + confetti(bits)
        + sparkle(160, 56, 10, hex_(GOLD)) + sparkle(42, 130, 8, hex_(GOLD))
        + '<g fill="%s" transform="translate(0 6)" opacity="0.25">' % hex_(dark(ORANGE, 0.4))
        + '<path d="M100 92 C126 92 146 118 146 138 C146 156 130 162 118 158 C110 156 106 152 100 152 '
          'C94 152 90 156 82 158 C70 162 54 156 54 138 C54 118 74 92 100 92 Z"/></g>'
        + '<g fill="url(#paw)" stroke="%s" stroke-width="4">' % hex_(dark(ORANGE, 0.25))
        + '<path d="M100 92 C126 92 146 118 146 138 C146 156 130 162 118 158 C110 156 106 152 100 152 '
          'C94 152 90 156 82 158 C70 162 54 156 54 138 C54 118 74 92 100 92 Z"/>'
        + toe(56, 82, -25) + toe(84, 58, -8) + toe(116, 58, 8) + toe(144, 82, 25) + '</g>'
        + '<g fill="#fff" opacity="0.45"><ellipse cx="86" cy="112" rx="12" ry="6" transform="rotate(-20 86 112)"/>'
          '<ellipse cx="80" cy="52" rx="5" ry="3"/><ellipse cx="112" cy="52" rx="5" ry="3"/></g>'
    )
    write("popup_paw", document(184, 184, paw, paw_defs, view=(0, 0, 200, 200)))

    k1d, k1 = key(52, 56, 45, 1.15, "a")
    k2d, k2 = key(148, 56, 135, 1.15, "b")
    keys = (
        '<circle cx="100" cy="104" r="92" fill="url(#halo)"/>'
        + confetti(bits)
        + k1 + k2
        + sparkle(100, 40, 14, hex_(GOLD)) + sparkle(150, 150, 9, hex_(GOLD)) + sparkle(50, 150, 7, hex_(GOLD))
    )
    write("popup_two_keys", document(184, 184, keys, k1d + k2d + radial(
        "halo", [(0, (255, 246, 214)), (1, (255, 246, 214), 0)]), view=(0, 0, 200, 200)))

    tv_defs = (linear("screen", [(0, light(PALE_BLUE, 0.3)), (1, PALE_BLUE)])
               + linear("case", [(0, (255, 190, 150)), (1, ORANGE)])
               + radial("halo", [(0, (255, 246, 214)), (1, (255, 246, 214), 0)]))
    tv = (
        '<circle cx="100" cy="104" r="92" fill="url(#halo)"/>'
        + confetti(bits[:6])
        + '<path d="M78 40 L100 58 L122 40" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % hex_(dark(ORANGE, 0.3))
        + '<circle cx="78" cy="40" r="6" fill="%s"/><circle cx="122" cy="40" r="6" fill="%s"/>'
        % (hex_(GOLD), hex_(GOLD))
        + '<rect x="34" y="62" width="132" height="100" rx="22" fill="%s" opacity="0.25" transform="translate(0 6)"/>'
        % hex_(dark(ORANGE, 0.4))
        + '<rect x="34" y="58" width="132" height="100" rx="22" fill="url(#case)" stroke="%s" stroke-width="4"/>'
        % hex_(dark(ORANGE, 0.25))
        + '<rect x="48" y="72" width="104" height="72" rx="12" fill="url(#screen)"/>'
        + '<circle cx="100" cy="108" r="24" fill="%s"/>' % hex_(WATCH_GREEN)
        + '<path d="M93 96 L113 108 L93 120 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>'
        + '<path d="M56 80 Q70 76 76 86" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" '
          'opacity="0.6"/>'
        + '<rect x="62" y="158" width="14" height="14" rx="4" fill="%s"/><rect x="124" y="158" width="14" '
          'height="14" rx="4" fill="%s"/>' % (hex_(dark(ORANGE, 0.3)), hex_(dark(ORANGE, 0.3)))
        + sparkle(166, 52, 9, hex_(GOLD))
    )
    write("popup_watch_ads", document(184, 184, tv, tv_defs, view=(0, 0, 200, 200)))


def builder_icons():
    stroke = '<g fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round">%s</g>'
    a0, a1, r = math.radians(-50), math.radians(220), 20
    x0, y0 = 32 + r * math.cos(a0), 32 + r * math.sin(a0)
    x1, y1 = 32 + r * math.cos(a1), 32 + r * math.sin(a1)
    rotate = stroke % (hex_(INK), '<path d="M%s %s A%s %s 0 1 0 %s %s"/><path d="M%s %s L%s %s L%s %s"/>' % (
        num(x1), num(y1), r, r, num(x0), num(y0), num(x0 - 10), num(y0 - 1), num(x0), num(y0), num(x0 - 1),
        num(y0 + 10)))
    write("build_rotate_icon", document(32, 32, rotate, view=(0, 0, 64, 64)))
    trash = stroke % (hex_(INK), '<path d="M12 18 H52 M25 18 V12 H39 V18 M17 18 L20 54 H44 L47 18 M27 27 V46 '
                                 'M37 27 V46"/>')
    write("build_trash_icon", document(32, 32, trash, view=(0, 0, 64, 64)))


# ---------------------------------------------------------------------------------------------
# Full-screen pictures (aspect-filled): drawn at 600 x 1000 with the important part in the middle
# so that both a phone and a tablet crop them well.

def soft_circles(items, colour="#fff"):
    return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (x, y, r, colour, o)
                   for x, y, r, o in items)


def backgrounds():
    defs = linear("sky", [(0, (190, 226, 233)), (0.55, (150, 198, 208)), (1, (104, 166, 186))])
    bubbles = [(80, 140, 70, 0.12), (520, 260, 110, 0.1), (110, 520, 46, 0.1), (500, 640, 60, 0.12),
               (300, 880, 130, 0.08), (60, 860, 40, 0.14), (560, 930, 36, 0.14), (240, 60, 24, 0.16),
               (430, 110, 18, 0.18), (40, 330, 14, 0.2), (570, 480, 16, 0.2)]
    waves = "".join(
        '<path d="M0 %d Q75 %d 150 %d T300 %d T450 %d T600 %d V1000 H0 Z" fill="#fff" opacity="%s"/>'
        % (y, y - 18, y, y, y, y, o) for y, o in [(800, 0.07), (870, 0.08), (940, 0.1)])
    write("blue_background", document(390, 650, '<rect width="600" height="1000" fill="url(#sky)"/>'
                                      + soft_circles(bubbles) + waves, defs, view=(0, 0, 600, 1000)))

    defs = (linear("dawn", [(0, (255, 228, 192)), (0.5, (252, 196, 150)), (1, (242, 146, 110))])
            + radial("sun", [(0, (255, 248, 220), 0.9), (1, (255, 248, 220), 0)]))
    rays = "".join('<path d="M300 -40 L%s 1000 L%s 1000 Z" fill="#fff" opacity="0.07"/>' % (
        num(300 + 1600 * math.tan(math.radians(a - 4))), num(300 + 1600 * math.tan(math.radians(a + 4))))
        for a in range(-60, 61, 24))
    dots = [(90, 600, 40, 0.12), (520, 560, 70, 0.1), (300, 900, 120, 0.08), (60, 900, 30, 0.14),
            (540, 880, 40, 0.12), (470, 330, 22, 0.16), (130, 360, 16, 0.18)]
    hills = ('<path d="M0 880 Q150 820 300 870 T600 850 V1000 H0 Z" fill="#fff" opacity="0.12"/>'
             '<path d="M0 930 Q180 890 330 930 T600 920 V1000 H0 Z" fill="#fff" opacity="0.12"/>')
    write("orange_background", document(390, 650, '<rect width="600" height="1000" fill="url(#dawn)"/>'
                                        + '<circle cx="300" cy="40" r="260" fill="url(#sun)"/>' + rays
                                        + soft_circles(dots) + hills, defs, view=(0, 0, 600, 1000)))


def leaf_shape(x, y, angle, scale, colour, vein=None):
    body = ('<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (num(x), num(y), num(angle), num(scale))
            + '<path d="M0 0 C20 -30 70 -34 100 0 C70 34 20 30 0 0 Z" fill="%s"/>' % hex_(colour))
    if vein:
        body += '<path d="M6 0 Q50 -4 92 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % hex_(vein)
    return body + "</g>"


def flower_shape(x, y, r, petal, centre=GOLD_LIGHT, count=5):
    petals = "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>' % (
        num(x), num(y - r * 0.55), num(r * 0.42), num(r * 0.6), num(i * 360 / count), num(x), num(y))
        for i in range(count))
    return ('<g fill="%s">%s</g>' % (hex_(petal), petals)
            + '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (num(x), num(y), num(r * 0.32), hex_(centre)))


def corner_foliage():
    out = []
    for x, y, a, s, c in [(-20, 60, 10, 1.5, LEAF_DARK), (-10, 120, -20, 1.2, LEAF), (40, -20, 70, 1.3, LEAF),
                          (620, 70, 170, 1.5, LEAF_DARK), (610, 140, 200, 1.1, LEAF), (560, -20, 110, 1.3, LEAF),
                          (-20, 930, -20, 1.6, LEAF_DARK), (-10, 870, 15, 1.2, LEAF), (60, 1020, -70, 1.3, LEAF),
                          (620, 920, 200, 1.6, LEAF_DARK), (610, 860, 160, 1.2, LEAF), (540, 1020, -110, 1.3, LEAF)]:
        out.append(leaf_shape(x, y, a, s, c, vein=light(c, 0.2)))
    for x, y, r, c in [(110, 70, 22, (255, 180, 200)), (500, 100, 18, (255, 255, 255)), (80, 890, 20, (255, 255, 255)),
                       (520, 900, 24, (255, 180, 200)), (150, 960, 14, (255, 214, 120)), (470, 40, 14, (255, 214, 120))]:
        out.append(flower_shape(x, y, r, c))
    return "".join(out)


def cross_fade_image():
    # The picture that covers a change of screens: the creature peeks into a round window while the
    # three figures march past above its head.
    defs = (linear("ground", [(0, (178, 218, 226)), (1, (132, 186, 200))])
            + radial("glow", [(0, (255, 255, 255), 0.55), (1, (255, 255, 255), 0)])
            + radial("window", [(0, (255, 252, 240)), (1, (250, 236, 206))])
            + '<clipPath id="round"><circle cx="300" cy="500" r="196"/></clipPath>')
    beetles = []
    for i, (c, x, y, a) in enumerate([(ORANGE, 210, 420, 70), (BLUE, 300, 400, 90), (VIOLET, 390, 420, 110)]):
        d, b = board.beetle(c, "f%d" % i)
        defs += d
        beetles.append('<g transform="translate(%s %s) rotate(%s) scale(0.9) translate(-50 -50)">%s</g>'
                       % (x, y, a, b))
    cd, face = creature.face_medallion("m")
    defs += cd
    body = (
        '<rect width="600" height="1000" fill="url(#ground)"/>'
        + '<circle cx="300" cy="500" r="300" fill="url(#glow)"/>'
        + soft_circles([(90, 250, 40, 0.12), (520, 280, 54, 0.1), (80, 760, 30, 0.14), (530, 770, 36, 0.12)])
        + corner_foliage()
        + '<circle cx="300" cy="508" r="206" fill="%s" opacity="0.12"/>' % hex_(INK)
        + '<circle cx="300" cy="500" r="206" fill="#fff"/>'
        + '<circle cx="300" cy="500" r="196" fill="url(#window)"/>'
        + '<g clip-path="url(#round)"><g transform="translate(300 610) scale(1.05)">%s</g>' % face
        + '<path d="M100 690 Q300 640 500 690 V720 H100 Z" fill="%s"/></g>' % hex_(LEAF)
        + "".join(beetles)
        + '<circle cx="300" cy="500" r="201" fill="none" stroke="%s" stroke-width="6" opacity="0.5"/>'
        % hex_(GOLD_LIGHT)
    )
    write("cross_fade_image", document(390, 650, body, defs, view=(0, 0, 600, 1000)))


def consent_background():
    defs = (linear("sky", [(0, (198, 230, 236)), (0.6, (150, 198, 208)), (1, (150, 198, 208))])
            + linear("hill", [(0, LEAF_LIGHT), (1, LEAF)])
            + linear("hill2", [(0, MOSS), (1, MOSS_DARK)]))
    cd, face = creature.face_medallion("c")
    defs += cd
    flowers = "".join(flower_shape(x, y, r, c) for x, y, r, c in [
        (70, 850, 18, (255, 180, 200)), (160, 900, 14, (255, 255, 255)), (450, 880, 16, (255, 214, 120)),
        (530, 840, 20, (255, 255, 255)), (300, 950, 14, (255, 180, 200)), (230, 860, 12, (255, 214, 120))])
    # Each cloud is one path of two ellipses, so that its translucency needs no picture of its own.
    clouds = "".join('<path d="%s%s" fill="#fff" fill-opacity="0.7"/>'
                     % (ellipse_path(x, y, 60, 22), ellipse_path(x - 10, y - 14, 34, 26))
                     for x, y in [(120, 130), (470, 220), (210, 300)])
    body = (
        '<rect width="600" height="1000" fill="url(#sky)"/>'
        + '<circle cx="480" cy="110" r="46" fill="#fff6d8"/><circle cx="480" cy="110" r="70" fill="#fff6d8" '
          'opacity="0.35"/>'
        + clouds
        + '<g transform="translate(300 690) scale(0.9)">%s</g>' % face
        + '<path d="M0 760 Q160 700 320 770 T600 740 V1000 H0 Z" fill="url(#hill2)"/>'
        + '<path d="M0 820 Q200 770 360 830 T600 810 V1000 H0 Z" fill="url(#hill)"/>'
        + flowers
    )
    write("consent_background", document(390, 650, body, defs, view=(0, 0, 600, 1000)))


def settings_background():
    defs = (linear("night", [(0, (20, 58, 80)), (0.5, (12, 38, 60)), (1, (6, 22, 40))])
            + radial("glow", [(0, TURQUOISE, 0.12), (1, TURQUOISE, 0)]))
    leaves = "".join(leaf_shape(x, y, a, s, c) for x, y, a, s, c in [
        (-30, 880, -30, 2.2, (22, 70, 86)), (-20, 960, -5, 1.8, (18, 60, 76)), (630, 900, 210, 2.2, (22, 70, 86)),
        (620, 970, 185, 1.7, (18, 60, 76)), (-40, 180, 20, 1.6, (20, 64, 82)), (640, 220, 160, 1.6, (20, 64, 82))])
    dots = "".join('<circle cx="%d" cy="%d" r="%s" fill="%s" opacity="%s"/>' % (x, y, r, hex_(TURQUOISE), o)
                   for x, y, r, o in [(80, 300, 2.5, 0.35), (520, 380, 2, 0.3), (140, 620, 3, 0.25), (470, 700, 2.5, 0.3),
                                      (300, 160, 2, 0.25), (560, 560, 3, 0.2), (40, 480, 2, 0.3), (360, 820, 2.5, 0.25)])
    body = ('<rect width="600" height="1000" fill="url(#night)"/>'
            + '<circle cx="300" cy="980" r="380" fill="url(#glow)"/>' + leaves + dots)
    write("settings_background", document(390, 650, body, defs, view=(0, 0, 600, 1000)))


def settings_icons():
    t = hex_(TURQUOISE)
    g = '<g fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round">%%s</g>' % t
    icons = {
        "settings_music_icon": '<path d="M9 19 V6 L20 4 V17"/><circle cx="6.5" cy="19" r="2.5" fill="%s"/>'
                               '<circle cx="17.5" cy="17" r="2.5" fill="%s"/>' % (t, t),
        "settings_sound_icon": '<path d="M3 10 H7 L12 5.5 V20.5 L7 16 H3 Z"/><path d="M16 9.5 Q18.5 13 16 16.5 '
                               'M19 6.5 Q24 13 19 19.5"/>',
        "settings_vibration_icon": '<rect x="8" y="3.5" width="10" height="19" rx="2.5"/><path d="M12 19 H14 '
                                   'M4 9 V17 M22 9 V17 M1.5 11 V15 M24.5 11 V15"/>',
        "settings_rate_icon": '<path d="M13 3 L15.9 9.2 L22.5 9.9 L17.6 14.4 L18.9 21 L13 17.7 L7.1 21 L8.4 14.4 '
                              'L3.5 9.9 L10.1 9.2 Z"/>',
        "settings_instagram_icon": '<path d="M3 9 Q3 7 5 7 H8 L10 4.5 H16 L18 7 H21 Q23 7 23 9 V19 Q23 21 21 21 '
                                   'H5 Q3 21 3 19 Z"/><circle cx="13" cy="14" r="4"/>'
                                   '<circle cx="19.3" cy="10" r="0.9" fill="%s"/>' % t,
        "settings_privacy_icon": '<path d="M13 3 L21 6 V12 Q21 19 13 23 Q5 19 5 12 V6 Z"/><path d="M9.5 13 '
                                 'L12 15.5 L16.5 10.5"/>',
        "settings_terms_icon": '<path d="M6 3 H16 L20 7 V23 H6 Z"/><path d="M16 3 V7 H20 M9.5 12 H16.5 M9.5 15.5 '
                               'H16.5 M9.5 19 H14"/>',
        "settings_optout_icon": '<circle cx="7" cy="13" r="3"/><circle cx="19" cy="6.5" r="3"/>'
                                '<circle cx="19" cy="19.5" r="3"/><path d="M9.6 11.6 L16.4 8 M9.6 14.4 L16.4 18"/>',
        "settings_contact_icon": '<rect x="3" y="6" width="20" height="14" rx="2.5"/><path d="M4 7.5 L13 14 L22 7.5"/>',
    }
    for name, glyph in icons.items():
        write(name, document(26, 26, g % glyph))
    write("settings_arrow", document(10, 16, '<path d="M2.5 2.5 L8 8 L2.5 13.5" fill="none" stroke="%s" '
                                               'stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" '
                                               'opacity="0.8"/>' % t))
    points = " ".join("%s %s" % (num(4 + i * 8), 3 if i % 2 else 11) for i in range(12))
    write("settings_zigzag", document(96, 14, '<polyline points="%s" fill="none" stroke="%s" stroke-width="2.4" '
                                               'stroke-linecap="round" stroke-linejoin="round" opacity="0.5"/>'
                                      % (points, t)))


def main():
    bar_items()
    game_buttons()
    popups()
    builder_icons()
    backgrounds()
    cross_fade_image()
    consent_background()
    settings_background()
    settings_icons()
