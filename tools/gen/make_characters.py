#!/usr/bin/env python3
"""Writes the cat runners (every CHARACTER x COSTUME row, game and UI files),
the companion toys (every TOY row), the wings (every VEHICLE row), the cat box
and their animator controllers, under assets/ArtResources/.

The cats are told apart by colour, pattern and shape: 0 an orange tabby with
pointed ears and stripes, 1 a slim grey tuxedo cat with tall ears and white
socks, 2 a chubby calico with round ears, patches and a stubby tail. Costumes
add a cap, an explorer hat and scarf, and a crown and cape in turn.

Every cat shares one skeleton (the named bones the run looks up) and one
controller, so the same keyframes animate all of them; sizes differ in the
meshes only.

Run: python3 tools/gen/make_characters.py   (from the repository root)
"""
import csv
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lowpoly import Mesh, node, write_model, write_json, shade  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "ArtResources")
GAMEDATA = os.path.join(ROOT, "assets", "GameData")

from palette import WHITE, INK as DARK  # noqa: E402

PINK = "#FF9BB5"  # the cats' noses and inner ears, a shade softer than the town's pink

# Per character: fur, second colour (pattern), belly, eye colour, ear shape, body scale, tail length.
CATS = {
    0: {"fur": "#FF9A3C", "mark": "#D9661F", "belly": "#FFE2C2", "eye": "#3DAA4A", "ears": "pointed",
        "body": 1.0, "head": 1.0, "tail": 3, "pattern": "stripes"},
    1: {"fur": "#8C96A8", "mark": "#5E6676", "belly": "#FFFFFF", "eye": "#F2C53D", "ears": "tall",
        "body": 0.88, "head": 0.95, "tail": 4, "pattern": "tuxedo"},
    2: {"fur": "#FFFFFF", "mark": "#F28C28", "belly": "#FFFFFF", "eye": "#4A90E2", "ears": "round",
        "body": 1.18, "head": 1.08, "tail": 1, "pattern": "calico"},
}
COSTUME_COLORS = {0: ("#E84A4A", "#FFD93B"), 1: ("#3C8DE0", "#FFFFFF"), 2: ("#4CBF5A", "#FF8FB8")}

# The shared skeleton: (name, parent, local position).
SKELETON = [
    ("Bip001", None, (0, 0.55, 0)),
    ("Bip001 Spine", "Bip001", (0, 0.08, 0)),
    ("Bip001 Spine1", "Bip001 Spine", (0, 0.2, 0)),
    ("Bip001 Neck", "Bip001 Spine1", (0, 0.3, 0)),
    ("Bip001 Head", "Bip001 Neck", (0, 0.1, 0.02)),
    ("Bip001 HeadNub", "Bip001 Head", (0, 0.62, 0)),
    ("Bip001 L UpperArm", "Bip001 Spine1", (-0.26, 0.2, 0)),
    ("Bip001 L Forearm", "Bip001 L UpperArm", (0, -0.17, 0)),
    ("Bip001 R UpperArm", "Bip001 Spine1", (0.26, 0.2, 0)),
    ("Bip001 R Forearm", "Bip001 R UpperArm", (0, -0.17, 0)),
    ("Bip001 L Thigh", "Bip001", (-0.15, -0.04, 0)),
    ("Bip001 L Calf", "Bip001 L Thigh", (0, -0.24, 0)),
    ("Bip001 L Foot", "Bip001 L Calf", (0, -0.24, 0.04)),
    ("Bip001 R Thigh", "Bip001", (0.15, -0.04, 0)),
    ("Bip001 R Calf", "Bip001 R Thigh", (0, -0.24, 0)),
    ("Bip001 R Foot", "Bip001 R Calf", (0, -0.24, 0.04)),
    ("Bip001 Tail", "Bip001", (0, 0.02, -0.22)),
    ("Bip001 Tail1", "Bip001 Tail", (0, 0.1, -0.16)),
    ("Bip001 Tail2", "Bip001 Tail1", (0, 0.1, -0.14)),
    ("Point_Jetpack", "Bip001 Spine1", (0, 0.12, -0.3)),
    ("Bone_Gold", "Bip001 Spine1", (0, 0.05, -0.32)),
]


def cat_meshes(cid, costume):
    c = CATS[cid]
    b, h = c["body"], c["head"]
    fur, mark, belly = c["fur"], c["mark"], c["belly"]
    m = {name: Mesh() for name, _, _ in SKELETON}
    # Torso: a chunky barrel with a belly patch and the pattern.
    m["Bip001 Spine1"].ball((0, 0.08, 0), 0.27 * b, fur, rings=4, segs=8, squash=(1.0, 1.15, 0.85))
    m["Bip001 Spine1"].ball((0, 0.05, 0.12 * b), 0.17 * b, belly, rings=3, segs=6, squash=(1, 1.2, 0.6))
    m["Bip001 Spine"].ball((0, 0.0, 0), 0.24 * b, fur, rings=3, segs=8, squash=(1.05, 0.8, 0.9))
    if c["pattern"] == "stripes":
        for k in range(3):
            m["Bip001 Spine1"].box((0, -0.05 + 0.11 * k, -0.21 * b), (0.3 * b, 0.05, 0.06), mark)
    elif c["pattern"] == "tuxedo":
        m["Bip001 Spine1"].ball((0, 0.12, 0.14 * b), 0.15, WHITE, rings=3, segs=6, squash=(1, 1.4, 0.5))
    else:  # calico patches, front and back
        m["Bip001 Spine1"].ball((-0.15, 0.15, -0.12), 0.14, mark, rings=2, segs=6)
        m["Bip001 Spine1"].ball((0.14, -0.02, -0.15), 0.13, DARK, rings=2, segs=6)
        m["Bip001 Spine1"].ball((0.14, 0.16, 0.14 * b), 0.13, mark, rings=2, segs=6, squash=(1, 1, 0.7))
    # Head: big and round, with the ears of the breed, eyes, nose, cheeks and whiskers.
    H = m["Bip001 Head"]
    H.ball((0, 0.3, 0), 0.34 * h, fur, rings=5, segs=10, squash=(1.1, 0.95, 1.0))
    H.ball((0, 0.2, 0.22 * h), 0.14 * h, belly, rings=3, segs=6, squash=(1.3, 0.8, 0.7))
    for s in (-1, 1):
        if c["ears"] == "pointed":
            H.prism((s * 0.19 * h, 0.6 * h, -0.02), 0.11 * h, 0.22 * h, fur, n=3, radius_top=0, phase=0.25)
            H.prism((s * 0.19 * h, 0.59 * h, 0.01), 0.06 * h, 0.16 * h, PINK, n=3, radius_top=0, phase=0.25)
        elif c["ears"] == "tall":
            H.prism((s * 0.17 * h, 0.65 * h, -0.02), 0.09 * h, 0.32 * h, fur, n=3, radius_top=0, phase=0.25)
            H.prism((s * 0.17 * h, 0.64 * h, 0.01), 0.05 * h, 0.24 * h, PINK, n=3, radius_top=0, phase=0.25)
        else:
            H.ball((s * 0.21 * h, 0.56 * h, -0.02), 0.1 * h, fur, rings=3, segs=6, squash=(1, 1, 0.6))
        H.ball((s * 0.12 * h, 0.34, 0.29 * h), 0.065 * h, WHITE, rings=3, segs=6)
        H.ball((s * 0.12 * h, 0.34, 0.33 * h), 0.04 * h, c["eye"], rings=2, segs=6)
        H.ball((s * 0.22 * h, 0.22, 0.22 * h), 0.05, PINK, rings=2, segs=5)
        for k in (-1, 1):
            H.box((s * 0.3 * h, 0.22 + 0.03 * k, 0.24 * h), (0.2, 0.012, 0.012), DARK)
    H.ball((0, 0.26, 0.33 * h), 0.035, PINK, rings=2, segs=5)
    if c["pattern"] == "stripes":
        for k in (-1, 0, 1):
            H.box((0.08 * k, 0.58 * h, 0.1), (0.04, 0.03, 0.2), mark)
    elif c["pattern"] == "calico":
        # an orange patch over one eye and a dark one over the other ear
        H.ball((-0.17 * h, 0.42, 0.2 * h), 0.17 * h, mark, rings=3, segs=6, squash=(1, 1, 0.75))
        H.ball((0.2 * h, 0.5, 0.08 * h), 0.17 * h, DARK, rings=3, segs=6, squash=(1, 0.9, 0.8))
    # Arms and legs: short, with socks on the tuxedo cat.
    paw = WHITE if c["pattern"] == "tuxedo" else belly
    for side in ("L", "R"):
        m["Bip001 %s UpperArm" % side].prism((0, -0.08, 0), 0.07 * b, 0.18, fur, n=6)
        m["Bip001 %s Forearm" % side].prism((0, -0.06, 0), 0.065 * b, 0.14, fur, n=6)
        m["Bip001 %s Forearm" % side].ball((0, -0.15, 0.01), 0.075 * b, paw, rings=2, segs=6)
        m["Bip001 %s Thigh" % side].prism((0, -0.12, 0), 0.09 * b, 0.24, fur, n=6)
        m["Bip001 %s Calf" % side].prism((0, -0.12, 0), 0.08 * b, 0.24, fur, n=6)
        m["Bip001 %s Foot" % side].ball((0, 0.0, 0.04), 0.1 * b, paw, rings=2, segs=6, squash=(1, 0.55, 1.4))
    tails = ["Bip001 Tail", "Bip001 Tail1", "Bip001 Tail2"][:max(1, min(3, c["tail"]))]
    for i, t in enumerate(tails):
        col = mark if (c["pattern"] == "stripes" and i % 2 == 1) or (c["pattern"] == "calico" and i == len(tails) - 1) else fur
        m[t].prism((0, 0.05, -0.07), 0.05 * b + 0.01 * (c["tail"] == 1), 0.2, col, n=6, axis='z')
    if c["tail"] >= 4:
        m["Bip001 Tail2"].ball((0, 0.1, -0.18), 0.05, WHITE, rings=2, segs=5)
    # Costumes.
    main, trim = COSTUME_COLORS[cid]
    if costume == 1:  # a cap with its brim forward
        H.prism((0, 0.58 * h, 0.0), 0.3 * h, 0.16, main, n=10, radius_top=0.22 * h)
        H.box((0, 0.52 * h, 0.3 * h), (0.36 * h, 0.03, 0.22), main)
        H.ball((0, 0.68 * h, 0), 0.04, trim, rings=2, segs=5)
    elif costume == 2:  # an explorer's hat with a band and a scarf, in the cat's two costume colours
        hat = shade(main, 0.75)
        H.prism((0, 0.55 * h, 0), 0.46 * h, 0.03, hat, n=12)
        H.prism((0, 0.64 * h, 0), 0.25 * h, 0.2, hat, n=10, radius_top=0.2 * h)
        H.prism((0, 0.58 * h, 0), 0.255 * h, 0.05, trim, n=10)
        m["Bip001 Spine1"].prism((0, 0.3, 0), 0.2 * b, 0.08, trim, n=10)
        m["Bip001 Spine1"].box((0.1, 0.16, 0.16 * b), (0.08, 0.22, 0.04), trim)
    elif costume == 3:  # a crown and a royal cape: the cape in the cat's main colour, lined and trimmed
        gold = "#FFD93B"
        for k in range(5):
            a = 2 * math.pi * k / 5
            H.prism((0.18 * h * math.cos(a), 0.66 * h, 0.18 * h * math.sin(a)), 0.05, 0.14, gold, n=4, radius_top=0)
        H.prism((0, 0.6 * h, 0), 0.2 * h, 0.07, gold, n=10)
        H.ball((0, 0.62 * h, 0.2 * h), 0.035, main, rings=2, segs=5)
        m["Bip001 Spine1"].face([(-0.25 * b, 0.3, -0.2 * b), (0.25 * b, 0.3, -0.2 * b), (0.35 * b, -0.38, -0.32 * b),
                                 (-0.35 * b, -0.38, -0.32 * b)], main, ('dir', (0, 0, -1)))
        m["Bip001 Spine1"].face([(-0.25 * b, 0.3, -0.19 * b), (0.25 * b, 0.3, -0.19 * b), (0.35 * b, -0.38, -0.31 * b),
                                 (-0.35 * b, -0.38, -0.31 * b)], trim, ('dir', (0, 0, 1)))
        m["Bip001 Spine1"].prism((0, 0.3, -0.02), 0.23 * b, 0.05, trim, n=10)
    return m


def skeleton_tree(name, meshes, controller, look_at=None, extra_root_children=None, skeleton=SKELETON):
    nodes = {}
    for bone, parent, pos in skeleton:
        nodes[bone] = node(bone, position=pos, mesh=meshes.get(bone))
        nodes[bone]["children"] = []
        if parent:
            nodes[parent]["children"].append(nodes[bone])
    for n in nodes.values():
        if not n["children"]:
            del n["children"]
    roots = [nodes[b] for b, p, _ in skeleton if p is None]
    animator = {"controller": controller}
    if look_at:
        animator["lookAt"] = look_at
    children = roots + (extra_root_children or [])
    return node(name, animator=animator, children=children)


def make_cat(cid, costume, file_name):
    meshes = cat_meshes(cid, costume)
    # "Dummy001" is the board mount at the feet; the blob shadow follows "Bip001".
    return skeleton_tree(file_name, meshes, "ArtResources/Animators/Cat", look_at="Bip001 Head",
                         extra_root_children=[node("Dummy001")])


# ---------------------------------------------------------------- toys

# The companion toys, each its own animal: 0 a golden hamster (round, little ears, cheek pouches), 1 a white
# bunny (long ears, cotton tail, big feet), 2 a brown puppy (floppy ears, snout, a wagging tail).
TOYS = {0: ("#E8C07A", "#FFFFFF"), 1: ("#F4F4F8", "#FFD6E0"), 2: ("#A8693A", "#FFE2C2")}
TOY_COSTUME = {1: "#3C8DE0"}

TOY_SKELETON = [
    ("Body", None, (0, 0.32, 0)),
    ("Head", "Body", (0, 0.22, 0.05)),
    ("L Foot", "Body", (-0.12, -0.24, 0.02)),
    ("R Foot", "Body", (0.12, -0.24, 0.02)),
    ("L Hand", "Body", (-0.2, 0.02, 0.08)),
    ("R Hand", "Body", (0.2, 0.02, 0.08)),
]


def make_toy(cid, costume, file_name):
    fur, belly = TOYS.get(cid, TOYS[0])
    animal = {0: "hamster", 1: "bunny", 2: "puppy"}.get(cid, "hamster")
    m = {n: Mesh() for n, _, _ in TOY_SKELETON}
    H = m["Head"]
    if animal == "hamster":
        m["Body"].ball((0, 0, 0), 0.27, fur, rings=4, segs=8, squash=(1.05, 1.0, 1.0))
        m["Body"].ball((0, -0.02, 0.13), 0.17, belly, rings=3, segs=6, squash=(1, 1.1, 0.6))
        H.ball((0, 0.08, 0), 0.2, fur, rings=4, segs=8)
        for s in (-1, 1):
            H.ball((s * 0.13, 0.24, -0.02), 0.07, PINK, rings=2, segs=6, squash=(1, 1, 0.5))
            H.ball((s * 0.08, 0.12, 0.17), 0.035, DARK, rings=2, segs=5)
            H.ball((s * 0.12, 0.03, 0.14), 0.06, belly, rings=2, segs=5)   # cheek pouches
        H.ball((0, 0.07, 0.2), 0.025, PINK, rings=2, segs=5)
        for side in ("L", "R"):
            m["%s Foot" % side].ball((0, 0, 0.03), 0.07, PINK, rings=2, segs=6, squash=(1, 0.6, 1.3))
            m["%s Hand" % side].ball((0, 0, 0), 0.05, PINK, rings=2, segs=5)
    elif animal == "bunny":
        m["Body"].ball((0, -0.02, 0), 0.24, fur, rings=4, segs=8, squash=(0.95, 1.1, 0.95))
        m["Body"].ball((0, -0.05, 0.12), 0.14, belly, rings=3, segs=6, squash=(1, 1.2, 0.6))
        m["Body"].ball((0, -0.12, -0.24), 0.09, WHITE, rings=3, segs=6)   # cotton tail
        H.ball((0, 0.1, 0), 0.18, fur, rings=4, segs=8, squash=(1.0, 1.05, 1.0))
        for s in (-1, 1):
            # Tall ears, pink inside, leaning out a little.
            H.prism((s * 0.08, 0.42, -0.02), 0.055, 0.36, fur, n=6, radius_top=0.03)
            H.prism((s * 0.08, 0.42, 0.01), 0.03, 0.3, PINK, n=6, radius_top=0.015)
            H.ball((s * 0.07, 0.14, 0.15), 0.03, DARK, rings=2, segs=5)
            H.ball((s * 0.09, 0.05, 0.14), 0.045, belly, rings=2, segs=5)
        H.ball((0, 0.07, 0.18), 0.022, PINK, rings=2, segs=5)
        H.box((0, 0.0, 0.17), (0.05, 0.04, 0.02), WHITE)   # buck teeth
        for side in ("L", "R"):
            m["%s Foot" % side].ball((0, -0.02, 0.06), 0.075, fur, rings=2, segs=6, squash=(0.8, 0.5, 1.9))
            m["%s Hand" % side].ball((0, 0, 0), 0.045, fur, rings=2, segs=5)
    else:  # puppy
        m["Body"].ball((0, 0, -0.02), 0.24, fur, rings=4, segs=8, squash=(1.0, 0.95, 1.15))
        m["Body"].ball((0, -0.03, 0.13), 0.15, belly, rings=3, segs=6, squash=(1, 1.1, 0.6))
        m["Body"].ball((0.12, 0.1, -0.05), 0.1, shade(fur, 0.7), rings=2, segs=6)   # a dark patch
        m["Body"].prism((0, 0.12, -0.3), 0.04, 0.22, fur, n=5, axis='z', radius_top=0.02)   # the tail
        H.ball((0, 0.08, 0), 0.19, fur, rings=4, segs=8)
        H.box((0, 0.03, 0.17), (0.15, 0.1, 0.14), belly)   # snout
        H.ball((0, 0.07, 0.25), 0.04, DARK, rings=2, segs=5)   # nose
        for s in (-1, 1):
            # Floppy ears hanging down the sides, darker.
            H.box((s * 0.19, 0.06, -0.01), (0.06, 0.2, 0.12), shade(fur, 0.65),
                  )
            H.ball((s * 0.08, 0.15, 0.16), 0.03, DARK, rings=2, segs=5)
        H.box((0, -0.05, 0.2), (0.06, 0.02, 0.05), PINK)   # tongue
        for side in ("L", "R"):
            m["%s Foot" % side].ball((0, 0, 0.04), 0.07, belly, rings=2, segs=6, squash=(1, 0.6, 1.3))
            m["%s Hand" % side].ball((0, 0, 0), 0.05, belly, rings=2, segs=5)
    if costume == 1:
        H.prism((0, 0.28, 0), 0.16, 0.08, TOY_COSTUME[1], n=8, radius_top=0.12)
        H.box((0, 0.25, 0.15), (0.2, 0.02, 0.12), TOY_COSTUME[1])
    return skeleton_tree(file_name, m, "ArtResources/Animators/Toy", skeleton=TOY_SKELETON)


# ---------------------------------------------------------------- wings (vehicles)

# The vehicles: a pair of wings on the cat's back, each shaped by what it does.
WING_LOOK = {
    "": "#FFFFFF",            # plain feathered wings
    "StarTrail": "#FFD93B",   # gold, stars on the feather tips and a trail of stars
    "DoubleJump": "#8FD3FF",  # two small pairs, one above the other
    "SuperJump": "#FF8FB8",   # short stubby wings on a big coiled spring
    "Glide": "#9A5AE0",       # long, straight glider wings
    "Speedup": "#FF8C2B",     # swept back like a jet's, with flames behind
    "Scoreup": "#E0A800",     # gold wings studded with coins
    "Teleport": "#2B2F38",    # dark wings ending in glowing portal rings
}
GOLD, FLAME = "#FFC629", "#FF5A1F"


def feather_fan(m, s, col, feathers, length, spread=0.06, drop=0.08, tip=0.15, y0=0.0):
    """Feathers fanning out from the root, both faces, on side s (-1 left, +1 right)."""
    for k in range(feathers):
        l = length + 0.12 * k
        a = (0, y0 + 0.02 * k, 0)
        b = (s * l, y0 + 0.25 - spread * k, -0.05)
        c = (s * (l - tip), y0 + 0.05 - drop * k, -0.06)
        m.face([a, b, c], shade(col, 1.0 - 0.06 * k), ('dir', (0, 0, -1)))
        m.face([(a[0], a[1], 0.01), (b[0], b[1], -0.04), (c[0], c[1], -0.05)], shade(col, 0.9 - 0.06 * k), ('dir', (0, 0, 1)))


def star_at(m, c, r, col):
    pts = [(c[0] + (r if i % 2 == 0 else r * 0.45) * math.cos(math.pi / 2 + i * math.pi / 5),
            c[1] + (r if i % 2 == 0 else r * 0.45) * math.sin(math.pi / 2 + i * math.pi / 5), c[2]) for i in range(10)]
    for i in range(10):
        j = (i + 1) % 10
        m.face([c, pts[i], pts[j]], col, ('dir', (0, 0, -1)))
        m.face([(c[0], c[1], c[2] + 0.01), (pts[i][0], pts[i][1], c[2] + 0.01), (pts[j][0], pts[j][1], c[2] + 0.01)],
               shade(col, 0.85), ('dir', (0, 0, 1)))


def wing_side(skill, s):
    """One wing (the mesh under "Wing_L" or "Wing_R") for a skill."""
    col = WING_LOOK.get(skill, WING_LOOK[""])
    m = Mesh()
    if skill == "StarTrail":
        feather_fan(m, s, col, 4, 0.5)
        for k in range(4):
            star_at(m, (s * (0.5 + 0.12 * k), 0.27 - 0.06 * k, -0.07), 0.07, "#FFF3B0")
    elif skill == "DoubleJump":
        feather_fan(m, s, col, 3, 0.35, y0=0.12)
        feather_fan(m, s, shade(col, 0.85), 3, 0.3, y0=-0.18)
    elif skill == "SuperJump":
        feather_fan(m, s, col, 3, 0.3, spread=0.1, drop=0.1)
        m.ball((s * 0.38, 0.2, -0.05), 0.07, WHITE, rings=2, segs=5)
    elif skill == "Glide":
        # A long, flat, straight wing with a stiff leading edge: a glider's.
        m.face([(0, 0.05, 0), (s * 1.25, 0.12, -0.05), (s * 1.2, -0.02, -0.07), (0, -0.12, -0.02)], col, ('dir', (0, 0, -1)))
        m.face([(0, 0.05, 0.01), (s * 1.25, 0.12, -0.04), (s * 1.2, -0.02, -0.06), (0, -0.12, -0.01)], shade(col, 0.85),
               ('dir', (0, 0, 1)))
        m.box((s * 0.62, 0.09, -0.04), (1.25, 0.04, 0.04), WHITE)
        for k in range(3):
            m.box((s * (0.35 + 0.35 * k), 0.0, -0.05), (0.03, 0.16, 0.03), shade(col, 0.7))
    elif skill == "Speedup":
        # Swept back hard, and a flame cone streaming behind each.
        m.face([(0, 0.1, 0), (s * 0.7, -0.05, -0.45), (s * 0.45, -0.12, -0.45), (0, -0.1, -0.05)], col, ('dir', (0, 0, -1)))
        m.face([(0, 0.1, 0.01), (s * 0.7, -0.05, -0.44), (s * 0.45, -0.12, -0.44), (0, -0.1, -0.04)], shade(col, 0.85),
               ('dir', (0, 0, 1)))
        m.prism((s * 0.3, -0.03, -0.35), 0.07, 0.3, "#9AA3B2", n=6, axis='z')
        m.prism((s * 0.3, -0.03, -0.62), 0.07, 0.26, FLAME, n=6, axis='z', radius_top=0.0)
    elif skill == "Scoreup":
        feather_fan(m, s, col, 4, 0.45)
        for k in range(4):
            m.prism((s * (0.3 + 0.13 * k), 0.2 - 0.05 * k, -0.08), 0.06, 0.03, GOLD, n=8, axis='z', top="#FFE27A")
    elif skill == "Teleport":
        feather_fan(m, s, col, 3, 0.45)
        # A glowing ring at the wing tip: the way through to elsewhere.
        for k in range(10):
            a0, a1 = 2 * math.pi * k / 10, 2 * math.pi * (k + 1) / 10
            cx, cy = s * 0.72, 0.16
            p0 = (cx + 0.16 * math.cos(a0), cy + 0.16 * math.sin(a0), -0.06)
            p1 = (cx + 0.16 * math.cos(a1), cy + 0.16 * math.sin(a1), -0.06)
            q0 = (cx + 0.1 * math.cos(a0), cy + 0.1 * math.sin(a0), -0.06)
            q1 = (cx + 0.1 * math.cos(a1), cy + 0.1 * math.sin(a1), -0.06)
            c = "#33E0C8" if k % 2 == 0 else "#9A5AE0"
            m.face([p0, p1, q1, q0], c, ('dir', (0, 0, -1)))
            m.face([(p0[0], p0[1], -0.05), (p1[0], p1[1], -0.05), (q1[0], q1[1], -0.05), (q0[0], q0[1], -0.05)], c,
                   ('dir', (0, 0, 1)))
    else:
        feather_fan(m, s, col, 3, 0.55)
    return m


def wing_base(skill):
    col = WING_LOOK.get(skill, WING_LOOK[""])
    base = Mesh()
    base.box((0, 0, 0), (0.16, 0.16, 0.08), shade(col, 0.8))
    if skill == "SuperJump":
        for k in range(5):   # the big coiled spring it bounces on, down the cat's back
            base.prism((0, -0.1 - 0.07 * k, -0.08), 0.11, 0.035, "#CFD6E0", n=8)
        base.prism((0, -0.46, -0.08), 0.13, 0.05, "#E84A4A", n=8)
    elif skill == "StarTrail":
        for k in range(3):
            star_at(base, (0.05 * (k - 1), -0.12 - 0.1 * k, -0.05 - 0.03 * k), 0.05 - 0.01 * k, "#FFF3B0")
    elif skill == "Speedup":
        base.prism((0, 0, -0.1), 0.05, 0.12, FLAME, n=6, axis='z', radius_top=0.0)
    elif skill == "Scoreup":
        base.prism((0, 0.12, -0.02), 0.07, 0.03, GOLD, n=8, axis='z', top="#FFE27A")
    elif skill == "Teleport":
        base.ball((0, 0, -0.06), 0.05, "#33E0C8", rings=2, segs=5)
    return base


def make_wing(skill, file_name):
    kids = [node(side, position=(s * 0.06, 0, 0), mesh=wing_side(skill, s)) for side, s in (("Wing_L", -1), ("Wing_R", 1))]
    return node(file_name, mesh=wing_base(skill), children=kids, animator={"controller": "ArtResources/Animators/Wing"})


def make_cat_box():
    m = Mesh()
    m.box((0, 0.45, 0), (1.1, 0.9, 1.2), "#C89B63", top="#B58A55")
    m.box((0, 0.91, 0), (1.12, 0.02, 0.18), "#E0C28F")
    ears = Mesh()
    for s in (-1, 1):
        ears.prism((s * 0.32, 1.05, 0.2), 0.16, 0.28, "#C89B63", n=3, radius_top=0, phase=0.25)
    return node("CatBox_Runner", children=[node("Box", mesh=m, children=[node("Ears", mesh=ears)])],
                animator={"controller": "ArtResources/Animators/CatBox"})


# ---------------------------------------------------------------- controllers

def R(node_name, keys):
    return {"node": node_name, "rotation": [[round(x, 4) for x in k] for k in keys]}


def P(node_name, keys):
    return {"node": node_name, "position": [[round(x, 4) for x in k] for k in keys]}


def swing(node_name, length, axis, amp, phase=0.0, base=(0, 0, 0), steps=4):
    """A looping sway: base + amp * sin around the loop on one axis."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        v = amp * math.sin(2 * math.pi * (i / steps + phase))
        e = list(base)
        e[axis] += v
        keys.append([t] + e)
    return R(node_name, keys)


def bob(length, y0, amp, steps=4, phase=0.0):
    return P("Bip001", [[length * i / steps, 0, y0 + amp * abs(math.sin(math.pi * (i / steps * 2 + phase))), 0] for i in range(steps + 1)])


def pose(length, rots, y=0.55):
    """A clip that moves from the rest pose into a held pose: rots = {node: (x, y, z)}."""
    tracks = [R(n, [[0, 0, 0, 0], [length * 0.4] + list(r), [length] + list(r)]) for n, r in rots.items()]
    if y is not None:
        tracks.append(P("Bip001", [[0, 0, 0.55, 0], [length * 0.4, 0, y, 0], [length, 0, y, 0]]))
    return tracks


def clip(name, length, tracks, events=None):
    c = {"name": name, "length": round(length, 4), "tracks": tracks}
    if events:
        c["events"] = events
    return c


def state(name, clip_name, loop=False, to=None, exit_time=1.0, fade=0.1, transitions=None, speed=None):
    s = {"name": name, "clip": clip_name}
    if loop:
        s["loop"] = True
    if speed is not None:
        s["speed"] = speed
    tr = list(transitions or [])
    if to:
        tr.append({"to": to, "exitTime": exit_time, "fade": fade})
    if tr:
        s["transitions"] = tr
    return s


RUN_LEN = 0.6
LEGS = ["Bip001 L Thigh", "Bip001 R Thigh"]
ARMS = ["Bip001 L UpperArm", "Bip001 R UpperArm"]


def run_tracks(length=RUN_LEN, stride=38.0, bounce=0.05, lean=10.0):
    return [
        swing("Bip001 L Thigh", length, 0, stride),
        swing("Bip001 R Thigh", length, 0, stride, phase=0.5),
        swing("Bip001 L Calf", length, 0, stride * 0.6, phase=0.25, base=(25, 0, 0)),
        swing("Bip001 R Calf", length, 0, stride * 0.6, phase=0.75, base=(25, 0, 0)),
        swing("Bip001 L UpperArm", length, 0, stride * 0.9, phase=0.5),
        swing("Bip001 R UpperArm", length, 0, stride * 0.9),
        swing("Bip001 Spine1", length, 1, 6, base=(lean, 0, 0)),
        swing("Bip001 Tail", length, 1, 20),
        swing("Bip001 Tail1", length, 1, 25, phase=0.2),
        bob(length, 0.55, bounce),
    ]


def side_step(direction, length=0.3):
    s = -1 if direction == "Left" else 1
    return [R("Bip001", [[0, 0, 0, 0], [length * 0.4, 0, 0, -14 * s], [length, 0, 0, 0]]),
            R("Bip001 Head", [[0, 0, 0, 0], [length * 0.4, 0, 12 * s, 6 * s], [length, 0, 0, 0]]),
            R("Bip001 L UpperArm", [[0, 0, 0, 0], [length * 0.4, 0, 0, -40], [length, 0, 0, 0]]),
            R("Bip001 R UpperArm", [[0, 0, 0, 0], [length * 0.4, 0, 0, 40], [length, 0, 0, 0]])]


def bump(direction, length=0.4):
    s = -1 if direction == "Left" else 1
    return [R("Bip001", [[0, 0, 0, 0], [0.08, 0, 0, 22 * s], [length, 0, 0, 0]]),
            R("Bip001 Head", [[0, 0, 0, 0], [0.08, 0, -20 * s, 0], [length, 0, 0, 0]]),
            P("Bip001", [[0, 0, 0.55, 0], [0.08, -0.1 * s, 0.6, 0], [length, 0, 0.55, 0]])]


def jump_tracks(length=0.6):
    return [P("Bip001", [[0, 0, 0.55, 0], [length * 0.15, 0, 0.5, 0], [length * 0.5, 0, 0.6, 0], [length, 0, 0.55, 0]]),
            R("Bip001 L Thigh", [[0, 0, 0, 0], [length * 0.3, -60, 0, 0], [length * 0.8, -40, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 R Thigh", [[0, 0, 0, 0], [length * 0.3, -20, 0, 0], [length * 0.8, -30, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 L Calf", [[0, 0, 0, 0], [length * 0.3, 70, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 R Calf", [[0, 0, 0, 0], [length * 0.3, 50, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 L UpperArm", [[0, 0, 0, 0], [length * 0.3, 0, 0, -120], [length, 0, 0, 0]]),
            R("Bip001 R UpperArm", [[0, 0, 0, 0], [length * 0.3, 0, 0, 120], [length, 0, 0, 0]]),
            R("Bip001 Tail", [[0, 0, 0, 0], [length * 0.4, 40, 0, 0], [length, 0, 0, 0]])]


def flip_tracks(length=0.6):
    return [R("Bip001", [[0, 0, 0, 0], [length * 0.25, -120, 0, 0], [length * 0.5, -240, 0, 0], [length * 0.75, -360, 0, 0],
                         [length, -360, 0, 0]]),
            R("Bip001 L Thigh", [[0, 0, 0, 0], [length * 0.2, -80, 0, 0], [length * 0.8, -80, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 R Thigh", [[0, 0, 0, 0], [length * 0.2, -80, 0, 0], [length * 0.8, -80, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 L Calf", [[0, 0, 0, 0], [length * 0.2, 100, 0, 0], [length * 0.8, 100, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 R Calf", [[0, 0, 0, 0], [length * 0.2, 100, 0, 0], [length * 0.8, 100, 0, 0], [length, 0, 0, 0]])]


def slide_tracks(length, variant):
    if variant == 0:  # a low belly slide
        return [P("Bip001", [[0, 0, 0.55, 0], [0.1, 0, 0.25, 0], [length - 0.1, 0, 0.25, 0], [length, 0, 0.55, 0]]),
                R("Bip001", [[0, 0, 0, 0], [0.1, 55, 0, 0], [length - 0.1, 55, 0, 0], [length, 0, 0, 0]]),
                R("Bip001 L Thigh", [[0, 0, 0, 0], [0.1, -50, 0, 0], [length - 0.1, -50, 0, 0], [length, 0, 0, 0]]),
                R("Bip001 R Thigh", [[0, 0, 0, 0], [0.1, -50, 0, 0], [length - 0.1, -50, 0, 0], [length, 0, 0, 0]]),
                R("Bip001 L UpperArm", [[0, 0, 0, 0], [0.1, -150, 0, 0], [length - 0.1, -150, 0, 0], [length, 0, 0, 0]]),
                R("Bip001 R UpperArm", [[0, 0, 0, 0], [0.1, -150, 0, 0], [length - 0.1, -150, 0, 0], [length, 0, 0, 0]])]
    # a tucked forward roll
    return [P("Bip001", [[0, 0, 0.55, 0], [0.1, 0, 0.3, 0], [length - 0.1, 0, 0.3, 0], [length, 0, 0.55, 0]]),
            R("Bip001", [[0, 0, 0, 0], [length * 0.25, 120, 0, 0], [length * 0.5, 240, 0, 0], [length * 0.75, 360, 0, 0], [length, 360, 0, 0]]),
            R("Bip001 L Thigh", [[0, 0, 0, 0], [0.1, -90, 0, 0], [length - 0.1, -90, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 R Thigh", [[0, 0, 0, 0], [0.1, -90, 0, 0], [length - 0.1, -90, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 Head", [[0, 0, 0, 0], [0.1, 30, 0, 0], [length - 0.1, 30, 0, 0], [length, 0, 0, 0]])]


def wall_start(direction, length):
    s = -1 if direction == "Left" else 1
    return pose(length, {"Bip001": (0, 0, 25 * s), "Bip001 L UpperArm": (-150, 0, 0), "Bip001 R UpperArm": (-150, 0, 0),
                         "Bip001 Head": (-10, 20 * s, 0)})


def wall_loop(direction, length=0.5):
    s = -1 if direction == "Left" else 1
    return [R("Bip001", [[0, 0, 0, 25 * s]]),
            R("Bip001 Head", [[0, -10, 20 * s, 0]]),
            swing("Bip001 L UpperArm", length, 0, 30, base=(-150, 0, 0)),
            swing("Bip001 R UpperArm", length, 0, 30, phase=0.5, base=(-150, 0, 0)),
            swing("Bip001 L Thigh", length, 0, 35, phase=0.5),
            swing("Bip001 R Thigh", length, 0, 35),
            P("Bip001", [[0, 0, 0.55, 0]])]


def wall_end(direction, length=0.3):
    s = -1 if direction == "Left" else 1
    return [R("Bip001", [[0, 0, 0, 25 * s], [length, 0, 0, 0]]),
            R("Bip001 L UpperArm", [[0, -150, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 R UpperArm", [[0, -150, 0, 0], [length, 0, 0, 0]]),
            R("Bip001 Head", [[0, -10, 20 * s, 0], [length, 0, 0, 0]])]


def cat_controller():
    clips = []
    states = []
    game_start = [{"to": "Game_Start", "fade": 0.1, "conditions": [{"parameter": "GameStart", "mode": "if"}]}]

    def add(name, length, tracks, loop=False, to=None, exit_time=1.0, fade=0.1, transitions=None, events=None, state_name=None):
        clips.append(clip(name, length, tracks, events))
        states.append(state(state_name or name, name, loop, to, exit_time, fade, transitions))

    add("idle0", 2.0, [swing("Bip001 Spine1", 2.0, 0, 3), swing("Bip001 Head", 2.0, 2, 4, phase=0.25),
                       swing("Bip001 Tail", 2.0, 1, 25), swing("Bip001 Tail1", 2.0, 1, 20, phase=0.3),
                       bob(2.0, 0.55, 0.01, steps=4)], loop=True, transitions=game_start)
    add("idle1", 2.5, [R("Bip001 Head", [[0, 0, 0, 0], [0.6, 0, 35, 0], [1.2, 0, 35, 0], [1.7, 0, -35, 0], [2.2, 0, -35, 0], [2.5, 0, 0, 0]]),
                       swing("Bip001 Tail", 2.5, 1, 30)], to="idle0", transitions=game_start)
    add("idle2", 3.0, [R("Bip001 R UpperArm", [[0, 0, 0, 0], [0.6, -120, 0, 30], [2.4, -120, 0, 30], [3.0, 0, 0, 0]]),
                       R("Bip001 Head", [[0, 0, 0, 0], [0.6, 15, -25, 0], [1.0, 5, -25, 0], [1.4, 15, -25, 0], [1.8, 5, -25, 0], [2.4, 15, -25, 0], [3.0, 0, 0, 0]]),
                       swing("Bip001 Tail", 3.0, 1, 35)], to="idle0", transitions=game_start)
    add("Game_Start", 1.2, [P("Bip001", [[0, 0, 0.55, 0], [0.5, 0, 0.42, 0], [0.8, 0, 0.42, 0], [1.0, 0, 0.7, 0], [1.2, 0, 0.55, 0]]),
                            R("Bip001", [[0, 0, 0, 0], [0.5, 25, 0, 0], [0.9, 25, 0, 0], [1.2, 10, 0, 0]]),
                            R("Bip001 L UpperArm", [[0, 0, 0, 0], [0.5, 50, 0, 0], [1.0, -60, 0, 0], [1.2, 0, 0, 0]]),
                            R("Bip001 R UpperArm", [[0, 0, 0, 0], [0.5, 50, 0, 0], [1.0, -60, 0, 0], [1.2, 0, 0, 0]]),
                            R("Bip001 Tail", [[0, 0, 0, 0], [0.5, 60, 0, 0], [1.2, 0, 0, 0]])], to="run", fade=0.1)
    add("run", RUN_LEN, run_tracks(), loop=True)
    add("shoes_run", RUN_LEN, run_tracks(stride=50, bounce=0.12, lean=5), loop=True)
    jump_tr = [{"to": "Jump_Sp", "fade": 0.05, "conditions": [{"parameter": "JumpSp", "mode": "if"}]},
               {"to": "Jump1", "fade": 0.05, "conditions": [{"parameter": "Jump_Normal", "mode": "equals", "threshold": 1}]}]
    add("Jump0", 0.6, jump_tracks(), to="run", transitions=jump_tr)
    add("Jump1", 0.6, flip_tracks(), to="run")
    add("Jump_Sp", 1.2, flip_tracks(1.2), to="Jump_Down",
        events=[{"time": 0.1, "function": "AnimationEvent", "int": 1}, {"time": 0.8, "function": "AnimationEvent", "int": 2},
                {"time": 0.95, "function": "AnimationEvent", "int": 4}])
    add("Jump_Down", 0.5, [R("Bip001 L UpperArm", [[0, 0, 0, -100], [0.25, 0, 0, -120], [0.5, 0, 0, -100]]),
                           R("Bip001 R UpperArm", [[0, 0, 0, 100], [0.25, 0, 0, 120], [0.5, 0, 0, 100]]),
                           R("Bip001 L Thigh", [[0, -20, 0, 0]]), R("Bip001 R Thigh", [[0, 10, 0, 0]]),
                           swing("Bip001 Tail", 0.5, 0, 20)], loop=True)
    add("Sliding0", 0.75, slide_tracks(0.75, 0), to="run")
    add("Sliding1", 0.75, slide_tracks(0.75, 1), to="run")
    for d in ("Left", "Right"):
        for v in (0, 1):
            tr = side_step(d) if v == 0 else side_step(d) + [R("Bip001 Spine1", [[0, 0, 0, 0], [0.12, 0, -25 if d == "Left" else 25, 0], [0.3, 0, 0, 0]])]
            add("%s_Move%d" % (d, v), 0.3, tr, to="run")
            add("Jump_%s_Move%d" % (d, v), 0.3, side_step(d) + [R("Bip001 L Thigh", [[0, -40, 0, 0]]), R("Bip001 R Thigh", [[0, -10, 0, 0]])],
                to="Jump_Down")
        add("Box_Run_%s_Move" % d, 0.3, side_step(d), to="run")
        add("Wall_%s_Start" % d, 0.35, wall_start(d, 0.35), to="Wall_%s_Loop" % d, fade=0.05)
        add("Wall_%s_Loop" % d, 0.5, wall_loop(d), loop=True)
        add("Wall_%s_End" % d, 0.3, wall_end(d), to="run")
        add("%s_Bump" % d, 0.4, bump(d), to="run")
    add("Dead", 1.0, [P("Bip001", [[0, 0, 0.55, 0], [0.3, 0, 0.7, 0], [0.7, 0, 0.2, 0], [1.0, 0, 0.2, 0]]),
                      R("Bip001", [[0, 0, 0, 0], [0.3, -30, 0, 0], [0.7, -90, 0, 0], [1.0, -90, 0, 0]]),
                      R("Bip001 L UpperArm", [[0, 0, 0, 0], [0.7, 0, 0, -90]]), R("Bip001 R UpperArm", [[0, 0, 0, 0], [0.7, 0, 0, 90]]),
                      R("Bip001 Head", [[0, 0, 0, 0], [0.7, 0, 0, 20]])])
    add("Dead_Sp", 0.8, [R("Bip001", [[0, 0, 0, 0], [0.2, 0, 0, 90], [0.4, 0, 0, 180], [0.6, 0, 0, 270], [0.8, 0, 0, 360]]),
                         swing("Bip001 L UpperArm", 0.8, 2, 60, base=(0, 0, -90)), swing("Bip001 R UpperArm", 0.8, 2, 60, phase=0.5, base=(0, 0, 90)),
                         swing("Bip001 L Thigh", 0.8, 0, 50), swing("Bip001 R Thigh", 0.8, 0, 50, phase=0.5)], loop=True)
    cheer = [swing("Bip001 L UpperArm", 0.5, 2, 20, base=(0, 0, -150)), swing("Bip001 R UpperArm", 0.5, 2, 20, phase=0.5, base=(0, 0, 150)),
             bob(0.5, 0.55, 0.08), swing("Bip001 Tail", 0.5, 1, 40)]
    add("Gold", 0.5, cheer, loop=True)
    # The finish leap happens between normalized 0.25 and 0.5: crouch before it, punch through it, land after.
    add("Finish_Start", 1.0, [P("Bip001", [[0, 0, 0.55, 0], [0.25, 0, 0.4, 0], [0.375, 0, 1.1, 0], [0.5, 0, 0.6, 0], [1.0, 0, 0.55, 0]]),
                              R("Bip001", [[0, 0, 0, 0], [0.25, 20, 0, 0], [0.5, -10, 0, 0], [1.0, 0, 0, 0]]),
                              R("Bip001 R UpperArm", [[0, 0, 0, 0], [0.25, 40, 0, 0], [0.45, -90, 0, 0], [1.0, -90, 0, 0]]),
                              R("Bip001 L UpperArm", [[0, 0, 0, 0], [0.25, 40, 0, 0], [0.45, 30, 0, 0], [1.0, 0, 0, 0]]),
                              R("Bip001 L Thigh", [[0, 0, 0, 0], [0.375, -60, 0, 0], [0.5, 0, 0, 0]])])
    add("Finish_End", 1.5, [R("Bip001", [[0, 0, 0, 0], [0.5, 0, 180, 0], [1.5, 0, 180, 0]]),
                            R("Bip001 R UpperArm", [[0, 0, 0, 0], [0.5, 0, 0, 160], [0.8, 0, 0, 140], [1.1, 0, 0, 160], [1.5, 0, 0, 150]]),
                            R("Bip001 L UpperArm", [[0, 0, 0, 0], [0.5, 0, 0, -30]]),
                            bob(1.5, 0.55, 0.06, steps=6)])
    # Flying in the jetpack: legs trail, arms forward.
    jet = {"Bip001": (60, 0, 0), "Bip001 L Thigh": (20, 0, 0), "Bip001 R Thigh": (30, 0, 0), "Bip001 L UpperArm": (-160, 0, 0),
           "Bip001 R UpperArm": (-160, 0, 0), "Bip001 Head": (-45, 0, 0)}
    jet_tracks = [R(n, [[0] + list(r)]) for n, r in jet.items()] + [swing("Bip001 Tail", 0.6, 1, 30), bob(0.6, 0.55, 0.04)]
    add("Jet_run", 0.6, jet_tracks, loop=True)
    for d in ("Left", "Right"):
        s = -1 if d == "Left" else 1
        roll = [R("Bip001", [[0, 60, 0, 0], [0.12, 60, 0, -30 * s], [0.3, 60, 0, 0]])] + [R(n, [[0] + list(r)]) for n, r in jet.items() if n != "Bip001"]
        add("Jet_%s_Move" % d, 0.3, roll, to="Jet_run")
        add("Jet_%s_Bump" % d, 0.4, [R("Bip001", [[0, 60, 0, 0], [0.08, 60, 0, 25 * s], [0.4, 60, 0, 0]])], to="Jet_run")
    for v in (0, 1):
        add("Jet_Sliding%d" % v, 0.75, [R("Bip001", [[0, 60, 0, 0], [0.2, 60, 0, 180 if v else 90], [0.75, 60, 0, 360 if v else 0]])]
            if v else [R("Bip001", [[0, 60, 0, 0], [0.2, 80, 0, 0], [0.75, 60, 0, 0]])], to="Jet_run")
    add("Jet_Gold", 0.5, cheer + [R("Bip001", [[0, 30, 0, 0]])], loop=True)
    return {
        "name": "Cat",
        "parameters": [{"name": "GameStart", "type": "bool", "default": False},
                       {"name": "JumpSp", "type": "bool", "default": False},
                       {"name": "isCatBoxOn", "type": "bool", "default": False},
                       {"name": "Jump_Normal", "type": "int", "default": 0},
                       {"name": "Jump_Sp", "type": "int", "default": 0}],
        "clips": clips,
        "defaultState": "idle0",
        "states": states,
    }


def toy_controller():
    def sw(n, length, axis, amp, phase=0.0, base=(0, 0, 0)):
        return swing(n, length, axis, amp, phase, base)
    hop = lambda length, h: P("Body", [[0, 0, 0.32, 0], [length / 2, 0, 0.32 + h, 0], [length, 0, 0.32, 0]])
    clips = [
        clip("idle", 1.6, [sw("Head", 1.6, 2, 8), sw("Body", 1.6, 1, 6), sw("L Hand", 1.6, 0, 20), sw("R Hand", 1.6, 0, 20, phase=0.5)]),
        clip("start", 0.8, [hop(0.8, 0.3), P("Head", [[0, 0, 0.22, 0.05], [0.4, 0, 0.26, 0.05], [0.8, 0, 0.22, 0.05]])]),
        clip("run", 0.4, [hop(0.4, 0.08), sw("L Foot", 0.4, 0, 45), sw("R Foot", 0.4, 0, 45, phase=0.5),
                          sw("L Hand", 0.4, 0, 35, phase=0.5), sw("R Hand", 0.4, 0, 35), sw("Body", 0.4, 0, 5, base=(10, 0, 0))]),
        clip("jump", 0.6, [R("Body", [[0, 0, 0, 0], [0.2, -20, 0, 0], [0.6, 0, 0, 0]]),
                           R("L Foot", [[0, 0, 0, 0], [0.2, -60, 0, 0], [0.6, 0, 0, 0]]), R("R Foot", [[0, 0, 0, 0], [0.2, -60, 0, 0], [0.6, 0, 0, 0]])]),
        clip("fall", 0.5, [sw("L Hand", 0.5, 2, 30, base=(0, 0, -60)), sw("R Hand", 0.5, 2, 30, phase=0.5, base=(0, 0, 60))]),
        clip("roll", 0.4, [R("Body", [[0, 0, 0, 0], [0.1, 90, 0, 0], [0.2, 180, 0, 0], [0.3, 270, 0, 0], [0.4, 360, 0, 0]])]),
        clip("finish_start", 0.8, [R("Body", [[0, 0, 0, 0], [0.4, 0, 180, 0], [0.8, 0, 180, 0]]),
                                   R("L Hand", [[0, 0, 0, 0], [0.4, 0, 0, -120]]), R("R Hand", [[0, 0, 0, 0], [0.4, 0, 0, 120]])]),
        clip("finish_end", 1.0, [R("Body", [[0, 0, 180, 0], [0.25, 0, 180, 30], [0.5, 0, 180, -30], [0.75, 0, 180, 30], [1.0, 0, 180, 0]])]),
    ]
    rolling = [{"to": "RollingJump", "fade": 0.05, "conditions": [{"parameter": "isRollingJump", "mode": "if"}]}]
    states = [
        state("ToyIdle", "idle", loop=True),
        state("ToyStartGame", "start", to="ToyRun"),
        state("ToyRun", "run", loop=True, transitions=rolling),
        state("Jump", "jump", to="ToyRun", transitions=rolling),
        state("Jump_Down", "fall", loop=True, transitions=rolling),
        state("RollingJump", "roll", loop=True,
              transitions=[{"to": "ToyRun", "fade": 0.1, "conditions": [{"parameter": "isRollingJump", "mode": "ifNot"}]}]),
        state("Finish_Start", "finish_start"),
        state("Finish_End", "finish_end", loop=True),
    ]
    return {"name": "Toy", "parameters": [{"name": "isRollingJump", "type": "bool", "default": False}],
            "clips": clips, "defaultState": "ToyIdle", "states": states}


def wing_controller():
    def flap(length, amp):
        return [swing("Wing_L", length, 2, amp), swing("Wing_R", length, 2, -amp)]
    return {"name": "Wing", "clips": [clip("idle", 1.2, flap(1.2, 12)), clip("fly", 0.3, flap(0.3, 35))],
            "defaultState": "Idle", "states": [state("Idle", "idle", loop=True), state("Fly", "fly", loop=True)]}


def catbox_controller():
    def lean(d):
        s = -1 if d == "Left" else 1
        return [R("Box", [[0, 0, 0, 0], [0.12, 0, 0, -18 * s], [0.3, 0, 0, 0]])]
    return {"name": "CatBox",
            "clips": [clip("run", 0.4, [P("Box", [[0, 0, 0, 0], [0.2, 0, 0.12, 0], [0.4, 0, 0, 0]]), swing("Ears", 0.4, 2, 10)]),
                      clip("left", 0.3, lean("Left")), clip("right", 0.3, lean("Right"))],
            "defaultState": "Box_Run",
            "states": [state("Box_Run", "run", loop=True), state("Box_Run_Left_Move", "left", to="Box_Run"),
                       state("Box_Run_Right_Move", "right", to="Box_Run")]}


def rows(table_id):
    with open(os.path.join(GAMEDATA, "%s.csv" % table_id), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def main():
    char_dir = os.path.join(ART, "Prefabs", "Character")
    toy_dir = os.path.join(ART, "Prefabs", "Toy")
    wing_dir = os.path.join(ART, "Prefabs", "Wing")
    inv_dir = os.path.join(ART, "Prefabs", "Runner")
    anim_dir = os.path.join(ART, "Animators")
    for d in (char_dir, toy_dir, wing_dir, inv_dir, anim_dir):
        os.makedirs(d, exist_ok=True)
    for row in rows(1786411910):  # COSTUME
        cid, costume = int(row["CharacterID"]), int(row["CostumeID"])
        for key in ("PrefabUIModelFile", "PrefabGameModelFile"):
            if row[key]:
                write_model(os.path.join(char_dir, row[key] + ".json"), make_cat(cid % len(CATS), costume % 4, row[key]))
    for row in rows(1525214013):  # TOY
        cid, costume = int(row["CharacterID"]), int(row["CostumeID"])
        write_model(os.path.join(toy_dir, row["PrefabGameModelFile"] + ".json"), make_toy(cid, costume, row["PrefabGameModelFile"]))
    for row in rows(1107150586):  # VEHICLE
        for key in ("PrefabUIModelFile", "PrefabGameModelFile"):
            if row[key]:
                write_model(os.path.join(wing_dir, row[key] + ".json"), make_wing(row["Skills"], row[key]))
    write_model(os.path.join(inv_dir, "CatBox_Runner.json"), make_cat_box())
    write_json(os.path.join(anim_dir, "Cat.json"), cat_controller())
    write_json(os.path.join(anim_dir, "Toy.json"), toy_controller())
    write_json(os.path.join(anim_dir, "Wing.json"), wing_controller())
    write_json(os.path.join(anim_dir, "CatBox.json"), catbox_controller())


if __name__ == "__main__":
    main()
