"""The creature that carries the board, with its friends: the bird, the chameleon and its face symbols.

The creature picture is 335 x 480 units: the face band is its top 130 units (where the flowers
animation of the same width grows), the body below holds the board and fades out at the bottom.
"""

from svg import *

W, H = 335, 480
HEAD = ("M20 146 C14 100 28 58 70 35 C112 12 223 12 265 35 C307 58 321 100 315 146 "
        "C290 158 230 162 167.5 162 C105 162 45 158 20 146 Z")


def head(p=""):
    """The creature's ears, head and face in picture units (335 wide, face band 0..150)."""
    defs = (
        linear(p + "skin", [(0, mix(MOSS, WHITE, 0.15)), (1, MOSS)])
        + radial(p + "cheek", [(0, BLUSH, 0.6), (1, BLUSH, 0)])
        + linear(p + "ear", [(0, mix(MOSS, WHITE, 0.2)), (1, MOSS_DARK)])
    )
    outline = hex_(dark(MOSS_DARK, 0.25))
    eye = lambda x: (
        '<ellipse cx="%d" cy="93" rx="19" ry="21" fill="#fff"/>' % x
        + '<circle cx="%d" cy="96" r="12.5" fill="%s"/>' % (x + 2, hex_(INK))
        + '<circle cx="%d" cy="90" r="4.6" fill="#fff"/><circle cx="%d" cy="101" r="2" fill="#fff"/>' % (x + 6, x - 3)
        + '<path d="M%d 70 Q%d 62 %d 70" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
        % (x - 16, x, x + 16, outline)
    )
    inner_ear = hex_(mix(BLUSH, MOSS, 0.45))
    body = (
        '<ellipse cx="84" cy="36" rx="21" ry="30" fill="url(#%sear)" transform="rotate(-28 84 36)"/>' % p
        + '<ellipse cx="86" cy="40" rx="10" ry="18" fill="%s" transform="rotate(-28 86 40)"/>' % inner_ear
        + '<ellipse cx="251" cy="36" rx="21" ry="30" fill="url(#%sear)" transform="rotate(28 251 36)"/>' % p
        + '<ellipse cx="249" cy="40" rx="10" ry="18" fill="%s" transform="rotate(28 249 40)"/>' % inner_ear
        + '<path d="%s" fill="%s" opacity="0.3" transform="translate(0 7)"/>' % (HEAD, hex_(dark(MOSS_DARK, 0.3)))
        + '<path d="%s" fill="url(#%sskin)"/>' % (HEAD, p)
        + '<path d="M70 46 C110 26 225 26 265 46" fill="none" stroke="#fff" stroke-width="6" '
          'stroke-linecap="round" opacity="0.25"/>'
        + eye(112) + eye(223)
        + '<ellipse cx="78" cy="122" rx="20" ry="11" fill="url(#%scheek)"/>' % p
        + '<ellipse cx="257" cy="122" rx="20" ry="11" fill="url(#%scheek)"/>' % p
        + '<ellipse cx="167.5" cy="112" rx="9" ry="6" fill="%s"/>' % hex_(MOSS_DARK)
        + '<path d="M150 124 Q167.5 137 185 124" fill="none" stroke="%s" stroke-width="4.5" '
          'stroke-linecap="round"/>' % outline
    )
    return defs, body


def face_medallion(p):
    """The head centred on (0, 0), for pictures that show the creature."""
    defs, body = head(p)
    return defs, '<g transform="translate(-167.5 -80)">%s</g>' % body


def creature():
    defs, face = head()
    defs += (
        linear("torso", [(0, MOSS), (0.5, MOSS_DARK, 0.95), (0.92, MOSS_DARK, 0)])
        + linear("belly", [(0, BELLY), (0.55, BELLY, 0.92), (1, BELLY, 0)])
    )
    outline = hex_(dark(MOSS_DARK, 0.25))
    paw = lambda x, flip: (
        '<g transform="translate(%d 262) scale(%d 1)">' % (x, flip)
        + '<ellipse cx="0" cy="0" rx="22" ry="27" fill="%s"/>' % hex_(MOSS_DARK)
        + '<ellipse cx="-3" cy="-4" rx="17" ry="21" fill="%s"/>' % hex_(MOSS)
        + '<path d="M-10 14 v8 M0 16 v9 M10 14 v8" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
        % outline
        + '</g>'
    )
    body = (
        # torso behind the head, fading out towards the bottom
        '<path d="M30 120 C2 170 2 330 22 480 H313 C333 330 333 170 305 120 Z" fill="url(#torso)"/>'
        + '<path d="M52 150 C40 230 40 380 50 480 H285 C295 380 295 230 283 150 Z" fill="url(#belly)"/>'
        + paw(24, 1) + paw(311, -1)
        + face
    )
    write("creature", document(W, H, body, defs))


def face_symbols():
    # Golden marks on the forehead and chest that appear as the creature blooms (95 x 239 units).
    gold, glow = GOLD_LIGHT, (255, 246, 200)
    sun = "".join('<ellipse cx="47.5" cy="35" rx="3.2" ry="7" transform="rotate(%d 47.5 48)"/>' % a
                  for a in range(0, 360, 45))
    defs = radial("halo", [(0, glow, 0.7), (1, glow, 0)])
    body = (
        '<circle cx="47.5" cy="48" r="30" fill="url(#halo)"/>'
        + '<g fill="%s">%s</g>' % (hex_(gold), sun)
        + '<circle cx="47.5" cy="48" r="8" fill="%s" stroke="%s" stroke-width="2.5"/>' % (hex_(glow), hex_(gold))
        + '<g fill="%s"><circle cx="27" cy="18" r="3"/><circle cx="47.5" cy="10" r="3.4"/>'
          '<circle cx="68" cy="18" r="3"/></g>' % hex_(gold)
        + '<g fill="%s" opacity="0.9"><circle cx="47.5" cy="176" r="3"/>'
          '<path d="M47.5 186 C56 192 56 204 47.5 212 C39 204 39 192 47.5 186 Z"/>'
          '<circle cx="33" cy="196" r="2.4"/><circle cx="62" cy="196" r="2.4"/></g>' % hex_(gold)
    )
    write("creature_face_symbols", document(95, 239, body, defs))


def bird():
    # A round little bird perched on the creature's head, facing the middle (82 x 72 units).
    yellow, wing = (255, 212, 92), (246, 170, 60)
    defs = linear("feathers", [(0, (255, 228, 140)), (1, yellow)])
    # Drawn a little to the right and down in its box: on a phone the bar's left button covers the
    # box's upper-left corner.
    body = (
        '<g transform="translate(14 11) scale(0.84)">'
        + '<path d="M14 38 L2 30 L6 44 Z" fill="%s"/>' % hex_(wing)
        + '<ellipse cx="38" cy="40" rx="27" ry="24" fill="url(#feathers)"/>'
        + '<path d="M22 38 Q34 30 46 40 Q36 54 22 46 Z" fill="%s"/>' % hex_(wing)
        + '<circle cx="54" cy="26" r="15" fill="url(#feathers)"/>'
        + '<path d="M50 12 Q54 2 60 8 Q56 8 55 13 Z" fill="%s"/>' % hex_(wing)
        + '<path d="M67 26 L79 30 L67 35 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
        % (hex_(ORANGE), hex_(dark(ORANGE, 0.3)))
        + '<circle cx="59" cy="24" r="4" fill="%s"/><circle cx="60.3" cy="22.6" r="1.4" fill="#fff"/>' % hex_(INK)
        + '<ellipse cx="56" cy="33" rx="4" ry="2.5" fill="%s" opacity="0.45"/>' % hex_(BLUSH)
        + '<path d="M32 62 v8 M44 62 v8" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
        % hex_(dark(ORANGE, 0.2))
        + '</g>'
    )
    write("creature_bird", document(41, 36, body, defs, view=(0, 0, 82, 72)))


def chameleon():
    # A chameleon clinging to the head, looking to the middle, its tail curled (127 x 90 units).
    skin, spot = (255, 150, 84), (255, 206, 110)
    defs = linear("scales", [(0, (255, 186, 110)), (1, (240, 118, 70))])
    outline = hex_(dark((240, 118, 70), 0.35))
    body = (
        '<path d="M88 52 C104 50 118 58 118 70 C118 82 104 84 100 76 C97 70 104 66 108 70" fill="none" '
        'stroke="url(#scales)" stroke-width="9" stroke-linecap="round"/>'
        + '<path d="M30 48 C36 30 70 26 90 40 C98 46 96 62 86 66 C66 74 40 70 30 62 Z" fill="url(#scales)"/>'
        + '<path d="M8 50 C10 34 26 28 38 34 C44 40 44 56 34 62 C24 66 10 62 8 50 Z" fill="url(#scales)"/>'
        + '<path d="M38 34 C48 28 62 28 72 32" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
        % outline
        + '<g fill="%s"><circle cx="52" cy="44" r="4"/><circle cx="66" cy="42" r="3.4"/>'
          '<circle cx="78" cy="48" r="3"/><circle cx="60" cy="56" r="3"/></g>' % hex_(spot)
        + '<circle cx="22" cy="45" r="9" fill="%s" stroke="%s" stroke-width="2"/>' % (hex_(spot), outline)
        + '<circle cx="20" cy="45" r="4.2" fill="%s"/><circle cx="18.8" cy="43.4" r="1.4" fill="#fff"/>' % hex_(INK)
        + '<path d="M9 55 Q16 58 22 56" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>' % outline
        + '<path d="M40 66 l-6 12 M52 70 l0 12 M74 68 l4 12 M86 64 l8 10" stroke="%s" stroke-width="5" '
          'stroke-linecap="round"/>' % hex_((240, 118, 70))
    )
    write("creature_chameleon", document(63.5, 45, body, defs, view=(0, 0, 127, 90)))


def main():
    creature()
    face_symbols()
    bird()
    chameleon()
