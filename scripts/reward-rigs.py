#!/usr/bin/env python3
"""Writes the daily chest of the quest panel (content/rigs/daily_chest.json): a chest seen from the front with
its lid, straps, lock, the treasure inside and a glow behind it, in three skins ("wood", "silver", "gold") and
the four animations the quest panel plays: "idle" (closed, at rest), "ready" (closed, shaking and glowing:
it can be opened), "open" (played once: the lid flies up, coins jump out) and "open_loop" (opened, the
treasure glittering). Running it again replaces the rig with the values below:  python3 scripts/reward-rigs.py
"""
import json
import math
import os

RIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "rigs")

WIDTH = 1.3  # the chest's width in rig units; the feet (root) are at the bottom centre
BODY = 0.62  # height of the box
LID = 0.36   # height of the lid


def keys(kind, *frames):
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in frames]
    return [{"time": t, "x": x, "y": y} for t, x, y in frames]


def chest():
    half = WIDTH / 2.0
    bones = [
        {"name": "root"},
        # Everything but the glow hangs on "chest", so a wobble or a squash moves the whole chest.
        {"name": "chest", "parent": "root"},
        # The glow and the rays turn and grow about the chest's middle.
        {"name": "glow", "parent": "root", "y": 0.62},
        {"name": "halo", "parent": "glow", "x": -0.68, "length": 1.36, "shape": "head", "width": 1.36,
         "color": "glow", "z": 0},
        {"name": "rays", "parent": "root", "y": 0.75},
        {"name": "inside", "parent": "chest", "x": -half + 0.06, "y": BODY - 0.02, "length": WIDTH - 0.12,
         "shape": "box", "width": 0.22, "color": "inside", "z": 2},
        {"name": "body", "parent": "chest", "x": -half, "y": BODY / 2.0, "length": WIDTH, "shape": "box",
         "width": BODY, "color": "wood", "z": 4},
        {"name": "trim", "parent": "chest", "x": -half, "y": BODY - 0.05, "length": WIDTH, "shape": "box",
         "width": 0.1, "color": "metal", "z": 5},
        {"name": "foot", "parent": "chest", "x": -half, "y": 0.04, "length": WIDTH, "shape": "box",
         "width": 0.08, "color": "metal", "z": 5},
        {"name": "strapL", "parent": "chest", "x": -half + 0.26, "y": 0.0, "rotation": 90, "length": BODY,
         "shape": "box", "width": 0.1, "color": "metal", "z": 5},
        {"name": "strapR", "parent": "chest", "x": half - 0.26, "y": 0.0, "rotation": 90, "length": BODY,
         "shape": "box", "width": 0.1, "color": "metal", "z": 5},
        # The lid turns about its middle so that it can flip up and back.
        {"name": "lidPivot", "parent": "chest", "y": BODY + LID / 2.0},
        {"name": "lid", "parent": "lidPivot", "x": -half - 0.03, "length": WIDTH + 0.06, "shape": "box",
         "width": LID, "color": "wood", "z": 7},
        {"name": "lidTop", "parent": "lidPivot", "x": -half - 0.03, "y": LID / 2.0 - 0.04, "length": WIDTH + 0.06,
         "shape": "box", "width": 0.08, "color": "metal", "z": 8},
        {"name": "lidStrapL", "parent": "lidPivot", "x": -half + 0.26, "y": -LID / 2.0, "rotation": 90,
         "length": LID, "shape": "box", "width": 0.1, "color": "metal", "z": 8},
        {"name": "lidStrapR", "parent": "lidPivot", "x": half - 0.26, "y": -LID / 2.0, "rotation": 90,
         "length": LID, "shape": "box", "width": 0.1, "color": "metal", "z": 8},
        {"name": "lock", "parent": "lidPivot", "x": -0.09, "y": -LID / 2.0, "length": 0.18, "shape": "head",
         "width": 0.2, "color": "lock", "z": 9},
    ]
    for i in range(4):
        angle = 45 * i
        rad = math.radians(angle)
        bones.append({"name": "ray%d" % (i + 1), "parent": "rays", "x": round(-0.7 * math.cos(rad), 4),
                      "y": round(-0.7 * math.sin(rad), 4), "rotation": angle, "length": 1.4, "shape": "box",
                      "width": 0.14, "color": "rays", "z": 1})
    # Coins that jump out of an opened chest and then sit in it.
    coins = []
    for i, x in enumerate((-0.32, 0.0, 0.3)):
        name = "coin%d" % (i + 1)
        bones.append({"name": name, "parent": "chest", "x": x - 0.08, "y": BODY + 0.04, "length": 0.16,
                      "shape": "head", "width": 0.2, "color": "coin", "z": 3})
        coins.append(name)

    def hidden(*names):
        return {n: {"scale": keys("scale", (0, 0, 0))} for n in names}

    def lid_open():
        # Flipped up and back: raised, turned a little and foreshortened.
        return {"translate": keys("translate", (0, 0, 0.42)), "rotate": keys("rotate", (0, 8)),
                "scale": keys("scale", (0, 1, 0.55))}

    animations = {}
    idle = hidden("glow", "rays", *coins)
    idle["chest"] = {"scale": keys("scale", (0, 1, 1), (1.0, 1.0, 0.98), (2.0, 1, 1))}
    animations["idle"] = {"duration": 2.0, "bones": idle}

    ready = hidden("rays", *coins)
    ready["glow"] = {"scale": keys("scale", (0, 0.7, 0.7), (0.5, 0.9, 0.9), (1.0, 0.7, 0.7))}
    ready["chest"] = {"rotate": keys("rotate", (0, 0), (0.08, 4), (0.16, -4), (0.24, 3), (0.32, -3), (0.4, 0),
                                     (1.0, 0)),
                      "translate": keys("translate", (0, 0, 0), (0.2, 0, 0.06), (0.4, 0, 0), (1.0, 0, 0))}
    ready["lidPivot"] = {"translate": keys("translate", (0, 0, 0), (0.1, 0, 0.05), (0.2, 0, 0), (0.3, 0, 0.04),
                                           (0.4, 0, 0), (1.0, 0, 0))}
    animations["ready"] = {"duration": 1.0, "bones": ready}

    opening = {
        "chest": {"scale": keys("scale", (0, 1, 1), (0.15, 1.12, 0.82), (0.3, 0.94, 1.1), (0.45, 1, 1),
                                (1.0, 1, 1))},
        "lidPivot": {"translate": keys("translate", (0, 0, 0), (0.2, 0, 0), (0.4, 0, 0.6), (0.6, 0, 0.42),
                                       (1.0, 0, 0.42)),
                     "rotate": keys("rotate", (0, 0), (0.2, 0), (0.4, 18), (0.6, 8), (1.0, 8)),
                     "scale": keys("scale", (0, 1, 1), (0.2, 1, 1), (0.4, 1, 0.5), (0.6, 1, 0.55), (1.0, 1, 0.55))},
        "glow": {"scale": keys("scale", (0, 0.6, 0.6), (0.3, 0.6, 0.6), (0.55, 1.3, 1.3), (1.0, 1.0, 1.0))},
        "rays": {"scale": keys("scale", (0, 0, 0), (0.3, 0, 0), (0.6, 1.25, 1.25), (1.0, 1.0, 1.0)),
                 "rotate": keys("rotate", (0, 0), (1.0, 40))},
    }
    for i, c in enumerate(coins):
        jump = 0.9 + 0.25 * (i % 2)
        opening[c] = {"scale": keys("scale", (0, 0, 0), (0.3, 0, 0), (0.35, 1, 1), (1.0, 1, 1)),
                      "translate": keys("translate", (0, 0, 0), (0.3, 0, 0), (0.6, (i - 1) * 0.25, jump),
                                        (0.9, (i - 1) * 0.15, 0.05), (1.0, (i - 1) * 0.15, 0.05))}
    animations["open"] = {"duration": 1.0, "bones": opening}

    loop = {
        "lidPivot": lid_open(),
        "glow": {"scale": keys("scale", (0, 0.9, 0.9), (0.8, 1.05, 1.05), (1.6, 0.9, 0.9))},
        "rays": {"rotate": keys("rotate", (0, 0), (1.6, 90)),
                 "scale": keys("scale", (0, 0.9, 0.9), (0.8, 1.0, 1.0), (1.6, 0.9, 0.9))},
    }
    for i, c in enumerate(coins):
        bob = 0.05 + 0.04 * ((i + 1) % 2)
        loop[c] = {"translate": keys("translate", (0, (i - 1) * 0.15, 0.05), (0.8, (i - 1) * 0.15, bob),
                                     (1.6, (i - 1) * 0.15, 0.05))}
    animations["open_loop"] = {"duration": 1.6, "bones": loop}

    base = {"inside": "#3a2410", "coin": "#ffd54a", "lock": "#ffe38a", "glow": "#ffe08a55", "rays": "#fff4c066"}
    skins = {
        "default": {"colors": dict(base, wood="#8a5a2e", metal="#5a3a1e")},
        "wood": {"colors": dict(base, wood="#8a5a2e", metal="#5a3a1e")},
        "silver": {"colors": dict(base, wood="#5a6a80", metal="#c8d2dc", lock="#ffffff", glow="#bfe8ff55",
                                  rays="#e8f6ff66")},
        "gold": {"colors": dict(base, wood="#a0402a", metal="#f2c230", lock="#fff4b0", glow="#ffd04a66",
                                rays="#fff0a077")},
    }
    return {"bones": bones, "skins": skins, "animations": animations}


def main():
    with open(os.path.join(RIGS, "daily_chest.json"), "w", encoding="utf-8") as f:
        json.dump(chest(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
