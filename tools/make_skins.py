#!/usr/bin/env python3
"""Writes the character's skins into content/character/character_skeleton.json: the slots (in
drawing order) and one skin per catalogue skin, each with its own colours, clothing and headgear.

Only "slots" and "skins" are rewritten; the bones and animations stay as they are, and every skin
hangs its shapes on the same bones, so the hand (and with it every run) is the same in all skins.
A slot a skin leaves out falls back to the "default" skin, which holds only the body itself.
"""
import json
import math
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
REL = os.path.join("character", "character_skeleton.json")

# Drawing order, back to front, and the bone each slot follows.
# The mouth lies under the hair slot, so a hood or a helmet covers it.
SLOTS = [("cape", "torso"), ("arm_back", "shoulder_back"), ("hand_back", "hand_back"),
         ("leg_back", "leg_back"), ("foot_back", "leg_back"), ("leg_front", "leg_front"),
         ("foot_front", "leg_front"), ("body", "torso"), ("belt", "torso"),
         ("belt_deco", "torso"), ("head", "head"), ("mouth", "head"), ("hair", "head"),
         ("face", "head"), ("face_deco", "head"), ("hat", "head"), ("hat_deco", "head"),
         ("arm", "shoulder"), ("hand", "hand")]
# Slots whose attachment is named after the part rather than the slot.
ATTACHMENTS = {"leg_back": "leg", "leg_front": "leg", "arm_back": "arm", "hand_back": "hand",
               "foot_back": "foot", "foot_front": "foot"}

HEAD_C = (0, 0.12)  # centre of the head circle on the head bone
HEAD_R = 0.2


def box(w, h, x=0.0, y=0.0, color="#FFFFFF", rotation=None):
    a = {"shape": "box", "size": [w, h], "offset": [x, y], "color": color}
    if rotation is not None:
        a["rotation"] = rotation
    return a


def circle(r, x=0.0, y=0.0, color="#FFFFFF"):
    return {"shape": "circle", "radius": r, "offset": [x, y], "color": color}


def poly(points, color):
    return {"shape": "polygon", "points": [[round(x, 4), round(y, 4)] for x, y in points],
            "color": color}


def arc(r, a0, a1, n=10, c=HEAD_C):
    return [(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             c[1] + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def shade(color, f):
    """The colour darkened to f of its brightness (the far arm and hand stand in shadow)."""
    return "#" + "".join("%02X" % int(int(color[i:i + 2], 16) * f) for i in (1, 3, 5))


def body_parts(shirt, pants, skin_tone, sleeve=None, torso=None, boots="#2A2A30"):
    torso = torso or [[-0.2, 0], [0.2, 0], [0.16, 0.62], [-0.16, 0.62]]
    foot = box(0.2, 0.08, 0.04, -0.68, boots)
    return {
        "arm_back": {"arm": box(0.4, 0.1, 0.19, 0, shade(sleeve or shirt, 0.78))},
        "hand_back": {"hand": circle(0.07, 0, 0, shade(skin_tone, 0.9))},
        "foot_back": {"foot": foot},
        "foot_front": {"foot": dict(foot)},
        "leg_back": {"leg": box(0.13, 0.72, 0, -0.34, pants)},
        "leg_front": {"leg": box(0.13, 0.72, 0, -0.34, pants)},
        "body": {"body": poly(torso, shirt)},
        "head": {"head": circle(HEAD_R, *HEAD_C, skin_tone)},
        "arm": {"arm": box(0.4, 0.1, 0.19, 0, sleeve or shirt)},
        "hand": {"hand": circle(0.07, 0, 0, skin_tone)},
    }


def eye(color="#1B1B22"):
    return circle(0.028, 0.1, 0.15, color)


def skin(parts, **extra):
    out = dict(parts)
    for slot, attachment in extra.items():
        out[slot] = {slot: attachment}
    return out


def skins():
    basic = skin(
        body_parts("#3A6FD8", "#2B3550", "#F2C9A0"),
        hair=poly(arc(0.215, 0, 180) + [(-0.2, 0.08), (-0.12, 0.2), (0.05, 0.22), (0.2, 0.16)],
                  "#6B4226"),
        face=eye(),
        belt=box(0.4, 0.05, 0, 0.03, "#5A3A1E"),
        belt_deco=box(0.06, 0.05, 0.08, 0.03, "#E8C547"))
    ninja = skin(
        body_parts("#2E2E38", "#1C1C22", "#E8C39E"),
        hair=circle(0.215, *HEAD_C, "#23232B"),  # the hood over the whole head
        face=box(0.24, 0.075, 0.08, 0.15, "#E8C39E"),  # the eye slit
        face_deco=eye(),
        hat=box(0.46, 0.055, 0, 0.23, "#D1242A"),  # headband
        hat_deco=poly([(-0.2, 0.24), (-0.42, 0.3), (-0.4, 0.2), (-0.2, 0.2)], "#D1242A"),
        belt=box(0.4, 0.06, 0, 0.1, "#D1242A"))
    pirate = skin(
        body_parts("#B8312F", "#5A3A1E", "#E9B98E",
                   torso=[[-0.22, -0.12], [0.22, -0.12], [0.16, 0.62], [-0.16, 0.62]]),
        hair=poly([(-0.2, 0.16), (-0.24, -0.02), (-0.14, 0.06)], "#2A1A10"),
        face=eye(),
        face_deco=poly([(0.04, 0.11), (0.15, 0.11), (0.15, 0.19), (0.04, 0.19), (-0.19, 0.27),
                        (-0.2, 0.24)], "#111111"),  # eyepatch and its strap
        hat=poly([(-0.36, 0.24), (0.36, 0.24), (0.22, 0.3), (0.16, 0.5), (0, 0.44),
                  (-0.16, 0.5), (-0.22, 0.3)], "#1A1A1A"),  # tricorn
        hat_deco=circle(0.045, 0, 0.36, "#F2F2F2"),  # skull badge
        belt=box(0.44, 0.09, 0, 0.06, "#111111"),
        belt_deco=box(0.09, 0.09, 0.06, 0.06, "#E8C547"))
    knight = skin(
        body_parts("#B9C0CC", "#6B7280", "#F0CDA8", sleeve="#9AA3B2"),
        cape=poly([(-0.14, 0.6), (0.06, 0.6), (-0.12, -0.2), (-0.42, -0.24)], "#2B4C9A"),
        hair=circle(0.225, *HEAD_C, "#9AA3B2"),  # helmet shell
        face=box(0.22, 0.05, 0.1, 0.15, "#2A2F3A"),  # visor slit
        face_deco=box(0.04, 0.16, 0.02, 0.1, "#7E8796"),  # nose guard
        hat=poly([(-0.04, 0.32), (0.04, 0.32), (-0.06, 0.52), (-0.22, 0.5), (-0.3, 0.4)],
                 "#D1242A"),  # plume
        belt=box(0.4, 0.06, 0, 0.3, "#7E8796"),
        belt_deco=poly([(-0.08, 0.46), (0.08, 0.46), (0.0, 0.34)], "#E8C547"))
    samurai = skin(
        body_parts("#8E2C48", "#3B1F2B", "#F2C9A0",
                   torso=[[-0.24, -0.06], [0.24, -0.06], [0.2, 0.62], [-0.2, 0.62]]),
        hair=poly([(-0.08, 0.3), (0.04, 0.3), (0.0, 0.4)], "#111111"),
        face=eye(),
        face_deco=poly([(0.1, 0.06), (0.2, 0.08), (0.12, 0.09)], "#111111"),  # moustache
        hat=poly(arc(0.235, 15, 165) + [(-0.33, 0.05), (-0.27, 0.0), (-0.12, 0.17)],
                 "#34405E"),  # lacquered kabuto, its neck guard flaring at the back
        hat_deco=poly([(-0.03, 0.3), (-0.26, 0.64), (-0.2, 0.66), (0.0, 0.4), (0.2, 0.66),
                       (0.26, 0.64), (0.03, 0.3)], "#F0C040"),  # golden crest
        belt=box(0.48, 0.1, 0, 0.12, "#E8DCC0"),
        belt_deco=box(0.06, 0.1, -0.1, 0.12, "#8E2C48"))
    # The villains' own look, not sold in the shop: whatever the player wears, the figures to
    # strike never look like the player's. A bandit in purple with a black mask, red eyes and
    # spiked red hair.
    villain = skin(
        body_parts("#5B2A86", "#2B2233", "#B88A6A", sleeve="#4A2270", boots="#1A1418"),
        hair=poly([(-0.22, 0.12), (-0.27, 0.3), (-0.13, 0.27), (-0.08, 0.46), (0.02, 0.32),
                   (0.12, 0.44), (0.14, 0.3), (0.26, 0.3), (0.22, 0.12), (0.1, 0.24),
                   (-0.1, 0.24)], "#A3201B"),
        face=box(0.3, 0.08, 0.06, 0.15, "#111111"),  # the mask across the eyes
        face_deco=eye("#FF3B30"),
        mouth=box(0.09, 0.022, 0.1, 0.04, "#3A1010"),
        belt=box(0.44, 0.08, 0, 0.08, "#1A1418"),
        belt_deco=circle(0.04, 0.06, 0.08, "#D8D8D8"))
    default = skin(body_parts("#3A6FD8", "#2B3550", "#F2C9A0"), face=eye(),
                   mouth=box(0.08, 0.02, 0.1, 0.05, "#8A3B2E"))
    return {"default": default, "basic": basic, "ninja": ninja, "pirate": pirate,
            "knight": knight, "samurai": samurai, "villain": villain}


def main():
    # --out DIR writes the file under DIR instead (the skeleton is still read from content/).
    out = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else CONTENT
    with open(os.path.join(CONTENT, REL)) as f:
        data = json.load(f)
    old = {s["name"]: s for s in data["slots"]}
    slots = []
    for name, bone in SLOTS:
        s = {"name": name, "bone": bone, "attachment": ATTACHMENTS.get(name, name)}
        if "color" in old.get(name, {}):
            s["color"] = old[name]["color"]
        slots.append(s)
    data["slots"] = slots
    data["skins"] = skins()
    path = os.path.join(out, REL)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
