#!/usr/bin/env python3
"""Writes the game's vector animations (JSON for the vector animation player) into
Resources/Animations: the win fireworks, the creature's flowers, the loader and the map's fly.

Every animation is built from plain shapes with keyframed transforms, so the files stay small and
any player of the format draws them the same way. Run again after a change and commit the output.
"""

import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "Animations")

INK = (0, 12, 36)
ORANGE = (242, 106, 69)
BLUE = (12, 118, 116)
VIOLET = (131, 114, 191)
GOLD = (247, 181, 56)
GOLD_LIGHT = (255, 221, 120)
PINK = (255, 49, 125)
WHITE = (255, 255, 255)
LEAF = (86, 170, 110)
LEAF_LIGHT = (134, 204, 140)
LEAF_DARK = (48, 122, 86)


def r2(v):
    if isinstance(v, dict):
        return {k: r2(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [r2(x) for x in v]
    if isinstance(v, bool):
        return v
    return round(v, 2)


def static(v):
    return {"a": 0, "k": r2(v)}


EASE_OUT = ({"x": [0.2], "y": [1]}, {"x": [0.3], "y": [0]})
EASE_IN_OUT = ({"x": [0.5], "y": [1]}, {"x": [0.5], "y": [0]})
LINEAR = ({"x": [1], "y": [1]}, {"x": [0], "y": [0]})


def animated(keys, ease=EASE_IN_OUT):
    """keys: [(frame, value)]; each keyframe carries its start and end value so that old and new
    players read it alike."""
    frames = []
    for i, (t, v) in enumerate(keys):
        v = r2(v if isinstance(v, (list, tuple)) else [v])
        frame = {"t": t, "s": v}
        if i + 1 < len(keys):
            nxt = keys[i + 1][1]
            frame["e"] = r2(nxt if isinstance(nxt, (list, tuple)) else [nxt])
            frame["i"], frame["o"] = ease
        frames.append(frame)
    return {"a": 1, "k": frames}


def colour(c, a=1.0):
    return [round(c[0] / 255, 4), round(c[1] / 255, 4), round(c[2] / 255, 4), a]


def fill(c, opacity=100):
    return {"ty": "fl", "c": static(colour(c)), "o": static(opacity), "r": 1, "nm": "fill"}


def stroke(c, width, opacity=100, dash=None):
    s = {"ty": "st", "c": static(colour(c)), "o": static(opacity), "w": static(width), "lc": 2, "lj": 2,
         "ml": 4, "nm": "stroke"}
    if dash:
        s["d"] = [{"n": "d", "nm": "dash", "v": static(dash[0])}, {"n": "g", "nm": "gap", "v": static(dash[1])},
                  {"n": "o", "nm": "offset", "v": static(0)}]
    return s


def ellipse(w, h, x=0, y=0):
    return {"ty": "el", "p": static([x, y]), "s": static([w, h]), "d": 1, "nm": "ellipse"}


def rect(w, h, radius=0, x=0, y=0):
    return {"ty": "rc", "p": static([x, y]), "s": static([w, h]), "r": static(radius), "d": 1, "nm": "rect"}


def path(points, closed=True, tangents=None):
    """A path through points; tangents are (in, out) offsets per point, straight lines without."""
    ins = [list(t[0]) for t in tangents] if tangents else [[0, 0]] * len(points)
    outs = [list(t[1]) for t in tangents] if tangents else [[0, 0]] * len(points)
    return {"ty": "sh", "ks": static({"i": ins, "o": outs, "v": [list(p) for p in points], "c": closed}),
            "nm": "path"}


def transform(p=(0, 0), a=(0, 0), s=(100, 100), r=0, o=100):
    def prop(v):
        return v if isinstance(v, dict) else static(v)
    return {"ty": "tr", "p": prop(list(p) if not isinstance(p, dict) else p), "a": prop(list(a)),
            "s": prop(list(s) if not isinstance(s, dict) else s), "r": prop(r), "o": prop(o),
            "sk": static(0), "sa": static(0), "nm": "transform"}


def group(items, name="group", **tr):
    """A group of shapes with their fill or stroke last (the paint applies to the shapes above it)."""
    return {"ty": "gr", "it": items + [transform(**tr)], "nm": name}


def stack(*groups, name="stack", **tr):
    """Groups given back to front; the format draws the first item on top, so they are reversed."""
    return group(list(reversed(groups)), name, **tr)


def layer(name, shapes, ip, op, index, p=(0, 0), a=(0, 0), s=(100, 100), r=0, o=100):
    def prop(v, dims=None):
        if isinstance(v, dict):
            return v
        return static(v)
    return {"ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1,
            "ks": {"o": prop(o), "r": prop(r), "p": prop(list(p) + [0] if not isinstance(p, dict) else p),
                   "a": prop(list(a) + [0]), "s": prop(list(s) + [100] if not isinstance(s, dict) else s)},
            "ao": 0, "shapes": shapes, "ip": ip, "op": op, "st": 0, "bm": 0}


def composition(name, w, h, frames, layers, fps=60):
    return {"v": "5.5.2", "fr": fps, "ip": 0, "op": frames, "w": w, "h": h, "nm": name, "ddd": 0,
            "assets": [], "layers": layers}


def write(name, data):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def star(r_outer, r_inner, points=4):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        r = r_outer if i % 2 == 0 else r_inner
        pts.append((r * math.cos(a), r * math.sin(a)))
    return path(pts)


# ---------------------------------------------------------------------------------------------
def fireworks():
    """Five bursts over two seconds; everything has faded out by the last frame, since the view
    stays on screen after playing."""
    rnd = random.Random(7)
    W, H, FRAMES = 480, 800, 135
    palette = [ORANGE, BLUE, VIOLET, GOLD, PINK, GOLD_LIGHT]
    bursts = [(240, 330, 0, 150), (120, 230, 14, 120), (360, 220, 26, 120), (150, 480, 40, 110), (340, 470, 52, 115)]
    layers = []
    for index, (cx, cy, start, radius) in enumerate(bursts):
        life = 70
        shapes = []
        # the flash at the centre
        shapes.append(group([ellipse(40, 40), fill(WHITE)], "flash",
                            s=animated([(start, [20, 20]), (start + 12, [160, 160])], EASE_OUT),
                            o=animated([(start, 90), (start + 12, 0)], EASE_OUT)))
        count = 16
        for k in range(count):
            a = k * 2 * math.pi / count + rnd.uniform(-0.08, 0.08)
            dist = radius * rnd.uniform(0.8, 1.05)
            c = palette[(k + index) % len(palette)]
            end = (math.cos(a) * dist, math.sin(a) * dist + 40)
            mid = (math.cos(a) * dist * 0.82, math.sin(a) * dist * 0.82)
            size = rnd.uniform(15, 22)
            shape = star(size * 1.1, size * 0.4) if k % 3 == 0 else ellipse(size, size)
            shapes.append(group([shape, fill(c)], "spark",
                                p=animated([(start, [0, 0]), (start + 28, list(mid)), (start + life, list(end))],
                                           EASE_OUT),
                                s=animated([(start, [40, 40]), (start + 10, [110, 110]), (start + life, [30, 30])]),
                                o=animated([(start, 100), (start + 40, 100), (start + life, 0)])))
        # a ring of small trailing dots
        for k in range(count):
            a = (k + 0.5) * 2 * math.pi / count
            dist = radius * 0.55
            shapes.append(group([ellipse(8, 8), fill(WHITE)], "dot",
                                p=animated([(start + 4, [0, 0]), (start + 50, [math.cos(a) * dist,
                                                                               math.sin(a) * dist + 30])], EASE_OUT),
                                o=animated([(start + 4, 90), (start + 50, 0)])))
        layers.append(layer("burst %d" % (index + 1), shapes, start, min(FRAMES, start + life + 1), index + 1,
                            p=(cx, cy)))
    write("fireworks", composition("fireworks", W, H, FRAMES, layers))


# ---------------------------------------------------------------------------------------------
def flower(petal, centre, petals=5, size=1.0):
    items = []
    for i in range(petals):
        items.append(group([ellipse(12 * size, 17 * size, 0, -9 * size), fill(petal)], "petal",
                           r=i * 360 / petals))
    items.append(group([ellipse(9 * size, 9 * size), fill(centre)], "heart"))
    items.append(group([ellipse(3 * size, 3 * size, -1.5 * size, -1.5 * size), fill(WHITE, 70)], "shine"))
    return list(reversed(items))


def leaf(length, width):
    h = length
    return path([(0, 0), (0, -h)], True, [((-width, -h * 0.2), (width, -h * 0.2)),
                                          ((width, h * 0.45), (-width, h * 0.45))])


def creature_flowers():
    """Flowers growing on the creature's head: the frame at progress p shows how far it bloomed.
    The canvas matches the top 130 units of the creature picture (335 wide)."""
    W, H, FRAMES = 335, 130, 100
    # (x, y, petal colour, size, when it blooms as progress 0..1)
    blooms = [
        (96, 26, (255, 190, 210), 1.0, 0.05), (238, 26, (255, 255, 255), 1.0, 0.14),
        (128, 16, (255, 220, 130), 0.85, 0.24), (206, 16, (255, 190, 210), 0.85, 0.33),
        (66, 44, (255, 255, 255), 0.9, 0.44), (270, 44, (255, 220, 130), 0.9, 0.53),
        (150, 10, (200, 186, 240), 0.75, 0.62), (185, 10, (255, 255, 255), 0.75, 0.7),
        (84, 12, (255, 220, 130), 0.7, 0.78), (252, 12, (200, 186, 240), 0.7, 0.86),
        (112, 6, (255, 255, 255), 0.6, 0.92), (224, 6, (255, 190, 210), 0.6, 0.96),
    ]
    centres = {(255, 190, 210): (255, 221, 120), (255, 255, 255): (255, 200, 80),
               (255, 220, 130): (242, 140, 60), (200, 186, 240): (255, 221, 120)}
    layers = []
    index = 1
    for x, y, petal, size, when in blooms:
        t0 = round(when * FRAMES * 0.9)
        grow = 10
        sprout = group([leaf(16 * size, 7 * size), fill(LEAF)], "leaf left", r=-50)
        sprout2 = group([leaf(14 * size, 6 * size), fill(LEAF_LIGHT)], "leaf right", r=45)
        leaves = stack(sprout, sprout2, name="leaves",
                       s=animated([(max(0, t0 - 6), [0, 0]), (t0 + 2, [100, 100])], EASE_OUT))
        head = group(flower(petal, centres[petal], 5, size), "flower",
                     s=animated([(t0, [0, 0]), (t0 + grow, [115, 115]), (t0 + grow + 4, [100, 100])], EASE_OUT),
                     r=animated([(t0, -60), (t0 + grow + 4, 0)], EASE_OUT))
        layers.append(layer("bloom %d" % index, [head, leaves], 0, FRAMES, index, p=(x, y + 6)))
        index += 1
    # sparkles that appear with full bloom
    for x, y, when in [(40, 24, 0.9), (300, 22, 0.94), (168, 30, 0.98)]:
        t0 = round(when * FRAMES * 0.97)
        layers.append(layer("sparkle", [group([star(7, 2.4), fill(WHITE)], "star",
                                                s=animated([(t0, [0, 0]), (min(FRAMES - 1, t0 + 3), [100, 100])]))],
                            0, FRAMES, index, p=(x, y)))
        index += 1
    # layers draw first-on-top: put the later (higher) blooms behind the earlier ones
    write("creature_flowers", composition("creature_flowers", W, H, FRAMES, layers))


# ---------------------------------------------------------------------------------------------
def ladybug():
    return list(reversed([
        group([ellipse(5, 5, 6, -10), ellipse(5, 5, 6, 10), ellipse(5, 5, -4, -10), ellipse(5, 5, -4, 10),
               fill(INK)], "feet"),
        group([ellipse(13, 13, 10, 0), fill(INK)], "head"),
        group([ellipse(24, 22), fill(ORANGE)], "shell"),
        group([path([(-12, 0), (8, 0)], False), stroke(INK, 1.6)], "split"),
        group([ellipse(4.5, 4.5, -4, -5), ellipse(4.5, 4.5, -4, 5), ellipse(3.5, 3.5, 4, -5), ellipse(3.5, 3.5, 4, 5),
               fill(INK, 80)], "spots"),
        group([ellipse(3.6, 3.6, 14, -3), ellipse(3.6, 3.6, 14, 3), fill(WHITE)], "eyes"),
    ]))


def bug_loader():
    """A ladybug walking round a dotted ring, with a fading trail; one lap per loop."""
    W = H = 110
    FRAMES = 90
    lap = animated([(0, 0), (FRAMES, 360)], LINEAR)
    layers = [layer("bug", [group(ladybug(), "ladybug", p=(55, 18))], 0, FRAMES, 1, p=(55, 55), a=(55, 55), r=lap)]
    for k, (lag, o) in enumerate([(18, 80), (32, 55), (46, 30)]):
        trail = animated([(0, -lag), (FRAMES, 360 - lag)], LINEAR)
        layers.append(layer("trail %d" % (k + 1), [group([ellipse(7 - k, 7 - k), fill(WHITE, o)], "dot", p=(55, 18))],
                            0, FRAMES, k + 2, p=(55, 55), a=(55, 55), r=trail))
    ring = group([ellipse(74, 74), stroke(WHITE, 3, 35, dash=(2, 9))], "ring", p=(55, 55))
    layers.append(layer("ring", [ring], 0, FRAMES, 5))
    write("bug_loader", composition("bug_loader", W, H, FRAMES, layers))


# ---------------------------------------------------------------------------------------------
def map_fly():
    """A little bee hovering over the selected level: it bobs, sways and beats its wings."""
    W = H = 100
    FRAMES = 60
    flap = lambda phase: animated([(f, [100, 100 if (f // 5 + phase) % 2 == 0 else 45]) for f in range(0, FRAMES + 1, 5)],
                                  EASE_IN_OUT)
    wings = [
        group([ellipse(22, 30), fill(WHITE, 85), stroke((160, 210, 220), 2)], "wing left", p=(-12, -14), r=-30,
              a=(0, 12), s=flap(0)),
        group([ellipse(22, 30), fill(WHITE, 85), stroke((160, 210, 220), 2)], "wing right", p=(12, -14), r=30,
              a=(0, 12), s=flap(0)),
    ]
    body = list(reversed([
        group([path([(0, 22), (0, 30)], False), stroke(INK, 3)], "sting"),
        group([ellipse(34, 38, 0, 6), fill(GOLD)], "body"),
        group([rect(32, 6, 3, 0, 4), rect(28, 6, 3, 0, 14), fill(INK)], "stripes"),
        group([ellipse(30, 28, 0, -14), fill(GOLD_LIGHT)], "head"),
        group([ellipse(7, 8, -6, -15), ellipse(7, 8, 6, -15), fill(INK)], "eyes"),
        group([ellipse(2.6, 2.6, -5, -17), ellipse(2.6, 2.6, 7, -17), fill(WHITE)], "eye shine"),
        group([ellipse(6, 3.5, -10, -8), ellipse(6, 3.5, 10, -8), fill((255, 142, 142), 70)], "cheeks"),
        group([path([(-4, -27), (-9, -37)], False), path([(4, -27), (9, -37)], False), stroke(INK, 2.2)],
              "feelers"),
        group([ellipse(5, 5, -9, -38), ellipse(5, 5, 9, -38), fill(INK)], "feeler tips"),
    ]))
    # Kept clear of the top edge at the highest bob, feeler tips included.
    bob = animated([(0, [50, 57, 0]), (30, [50, 50, 0]), (60, [50, 57, 0])], EASE_IN_OUT)
    sway = animated([(0, -6), (30, 6), (60, -6)], EASE_IN_OUT)
    shadow_scale = animated([(0, [100, 100]), (30, [70, 70]), (60, [100, 100])], EASE_IN_OUT)
    layers = [
        layer("bee", [group(body, "bee body"), group(wings, "wings")], 0, FRAMES, 1, p=bob, r=sway, s=(112, 112)),
        layer("shadow", [group([ellipse(26, 6), fill(INK, 18)], "shadow")], 0, FRAMES, 2, p=(50, 94),
              s=shadow_scale),
    ]
    write("map_fly", composition("map_fly", W, H, FRAMES, layers))


def main():
    fireworks()
    creature_flowers()
    bug_loader()
    map_fly()


if __name__ == "__main__":
    main()
