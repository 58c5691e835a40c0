#!/usr/bin/env python3
"""Writes the menu's rigs: the rank emblem (content/rigs/rank_emblem.json), the dragon that flies over the title
with its gift (content/rigs/dragon.json: body, neck, horned head, spaded tail, beating wings), and adds the menu's animations to
the troop rigs under content/rigs/: the home screen's idle and cheering loops with their tap reactions and
hand-overs ("home_idle", "home_fun", "home_idle_click_1", "home_fun_click", "home_idle_fun", "home_fun_idle")
and the blacksmith's "upgrade" flex. Running it again
replaces them with the values below:  python3 scripts/menu-rigs.py
"""
import json
import os

RIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "rigs")


def rot(*keys):
    return {"rotate": [{"time": t, "angle": a} for t, a in keys]}


def move(*keys):
    return {"translate": [{"time": t, "x": 0, "y": y} for t, y in keys]}


# The rigs of the troops the menu shows (the blacksmith's panels, the home screen, the support troops).
TROOP_RIGS = ["unit_archer", "unit_archer_tower", "unit_giant", "unit_giant_king", "unit_healer", "unit_miner",
              "unit_spear", "unit_spear_king", "unit_sword", "unit_wizard"]

ARM_UP = 150  # the weapon arm raised over the head

ANIMATIONS = {
    # Standing at ease, breathing.
    "home_idle": {"duration": 2.0, "bones": {
        "torso": rot((0, 0), (1.0, 3), (2.0, 0)),
        "head": rot((0, 0), (1.0, -4), (2.0, 0)),
        "hip": move((0, 0), (1.0, -0.02), (2.0, 0)),
    }},
    # Cheering with the weapon up, bouncing.
    "home_fun": {"duration": 1.2, "bones": {
        "upperArmR": rot((0, ARM_UP), (0.3, ARM_UP - 25), (0.6, ARM_UP), (0.9, ARM_UP - 25), (1.2, ARM_UP)),
        "forearmR": rot((0, 20), (0.6, 40), (1.2, 20)),
        "hip": move((0, 0), (0.3, 0.06), (0.6, 0), (0.9, 0.06), (1.2, 0)),
        "head": rot((0, 8), (0.6, 14), (1.2, 8)),
    }},
    # Tapped while at ease: a salute and a little hop.
    "home_idle_click_1": {"duration": 0.8, "bones": {
        "upperArmL": rot((0, 0), (0.2, 120), (0.6, 120), (0.8, 0)),
        "hip": move((0, 0), (0.2, 0.18), (0.4, 0), (0.8, 0)),
        "torso": rot((0, 0), (0.2, -6), (0.8, 0)),
    }},
    # Tapped while cheering: a big jump with both arms up.
    "home_fun_click": {"duration": 0.8, "bones": {
        "upperArmR": rot((0, ARM_UP), (0.3, 175), (0.8, ARM_UP)),
        "upperArmL": rot((0, 0), (0.3, -160), (0.8, 0)),
        "hip": move((0, 0), (0.3, 0.35), (0.6, 0), (0.8, 0)),
    }},
    # From at ease to cheering, and back.
    "home_idle_fun": {"duration": 0.5, "bones": {
        "upperArmR": rot((0, 0), (0.5, ARM_UP)),
        "forearmR": rot((0, 0), (0.5, 20)),
        "head": rot((0, 0), (0.5, 8)),
    }},
    "home_fun_idle": {"duration": 0.5, "bones": {
        "upperArmR": rot((0, ARM_UP), (0.5, 0)),
        "forearmR": rot((0, 20), (0.5, 0)),
        "head": rot((0, 8), (0.5, 0)),
    }},
    # The blacksmith's upgrade: crouch, then spring up with the weapon raised.
    "upgrade": {"duration": 1.0, "bones": {
        "hip": move((0, 0), (0.25, -0.1), (0.5, 0.3), (0.75, 0), (1.0, 0)),
        "upperArmR": rot((0, 0), (0.25, -30), (0.5, 170), (0.8, 170), (1.0, 0)),
        "upperArmL": rot((0, 0), (0.5, -120), (0.8, -120), (1.0, 0)),
        "torso": rot((0, 0), (0.25, 12), (0.5, -4), (1.0, 0)),
    }},
}


# ---- the rank emblem: a shield in the tier's colours with one to five stars over it ------------------------
TIER_SKINS = {  # "sliver" is the emblem's own spelling of the silver tier
    "wood": {"shield": "#8a5a32", "rim": "#5e3a1c", "star": "#e8c27a"},
    "copper": {"shield": "#c0703a", "rim": "#7a3e1a", "star": "#ffd9a0"},
    "sliver": {"shield": "#b8c2cc", "rim": "#6a7682", "star": "#ffffff"},
    "gold": {"shield": "#e8b830", "rim": "#9a7010", "star": "#fff4b0"},
}


def emblem():
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 0.2, "rotation": 90},
        {"name": "rim", "parent": "body", "length": 1.1, "shape": "box", "width": 1.0, "color": "rim", "z": 1},
        {"name": "shield", "parent": "body", "x": 0.05, "length": 1.0, "shape": "box", "width": 0.86,
         "color": "shield", "z": 2},
        {"name": "tip", "parent": "body", "x": -0.05, "length": 0.3, "shape": "head", "width": 0.7,
         "color": "rim", "z": 0},
    ]
    stars = []
    for i in range(5):
        name = "star%d" % (i + 1)
        # Over the shield; each animation places the stars it shows in a centred row.
        bones.append({"name": name, "parent": "root", "y": 1.45, "length": 0.2, "shape": "head",
                      "width": 0.24, "color": "star", "z": 4})
        stars.append(name)
    skins = {"default": {"colors": TIER_SKINS["wood"]}}
    for name, colors in TIER_SKINS.items():
        skins[name] = {"colors": colors}

    def shown_stars(count):
        keys = {}
        for i, s in enumerate(stars):
            shown = i < count
            x = (i - (count - 1) / 2.0) * 0.3 if shown else 0
            keys[s] = {"scale": [{"time": 0, "x": 1 if shown else 0, "y": 1 if shown else 0}],
                       "translate": [{"time": 0, "x": round(x, 3), "y": 0}]}
        return keys

    animations = {}
    for n in range(1, 6):
        up = shown_stars(n)
        up["root"] = {"scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 0.5, "x": 1.15, "y": 1.15},
                                {"time": 0.8, "x": 1, "y": 1}],
                      "rotate": [{"time": 0, "angle": -30}, {"time": 0.5, "angle": 8}, {"time": 0.8, "angle": 0}]}
        animations["up_%d" % n] = {"duration": 0.8, "bones": up}
        idle = shown_stars(n)
        idle["root"] = {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 0.05},
                                      {"time": 1.6, "x": 0, "y": 0}]}
        animations["idle_%d" % n] = {"duration": 1.6, "bones": idle}
    return {"bones": bones, "skins": skins, "animations": animations}


# ---- the home dragon: a red dragon facing right, its wings beating ----------------------------------------
def dragon():
    def bone(name, parent, length=0.0, shape=None, width=0.0, color=None, z=0, x=0.0, y=0.0, rotation=0.0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for key, value, default in (("x", x, 0.0), ("y", y, 0.0), ("rotation", rotation, 0.0),
                                    ("length", length, 0.0), ("width", width, 0.0), ("z", z, 0)):
            if value != default:
                b[key] = value
        if shape:
            b["shape"] = shape
        if color:
            b["color"] = color
        return b

    bones = [
        bone("root", None),
        bone("body", "root", 1.2, "limb", 0.56, "body", 3, x=-0.6),
        bone("belly", "body", 0.85, "limb", 0.3, "belly", 4, x=0.15, y=-0.1),
        bone("neck", "body", 0.55, "limb", 0.26, "body", 3, x=1.1, rotation=40),
        bone("head", "neck", 0.45, "limb", 0.3, "body", 5, x=0.55, rotation=-40),
        bone("tail", "body", 0.7, "limb", 0.28, "body", 2, rotation=195),
        bone("tailTip", "tail", 0.6, "limb", 0.16, "body", 2, x=0.7, rotation=-25),
        bone("spade", "tailTip", 0.3, x=0.6),
        bone("legFront", "body", 0.32, "limb", 0.13, "dark", 2, x=0.85, y=-0.15, rotation=-110),
        bone("legBack", "body", 0.32, "limb", 0.15, "dark", 2, x=0.15, y=-0.15, rotation=-100),
        bone("wingFar", "body", 1.15, x=0.65, y=0.12, rotation=105),
        bone("wingNear", "body", 1.2, x=0.55, y=0.18, rotation=100),
    ]
    slots = [
        {"name": "wingFar", "bone": "wingFar", "attachment": "dragon_wing", "color": "wingFar", "width": 0, "z": 1},
        {"name": "face", "bone": "head", "attachment": "dragon_head", "color": "horn", "width": 0, "z": 6},
        {"name": "spade", "bone": "spade", "attachment": "tail_spade", "color": "dark", "width": 0, "z": 2},
        {"name": "wingNear", "bone": "wingNear", "attachment": "dragon_wing", "color": "wing", "width": 0, "z": 7},
    ]
    skins = {"default": {"colors": {"body": "#c8452f", "belly": "#f0b070", "dark": "#8e2a1c", "wing": "#a8321f",
                                    "wingFar": "#7a2416", "horn": "#f4e6c0"}}}
    beat = 0.6
    animations = {"idle": {"duration": beat, "bones": {
        "wingNear": rot((0, 25), (beat / 2, -55), (beat, 25)),
        "wingFar": rot((0, 15), (beat / 2, -45), (beat, 15)),
        "root": move((0, 0), (beat / 2, 0.12), (beat, 0)),
        "tail": rot((0, 0), (beat / 2, 10), (beat, 0)),
        "tailTip": rot((0, 0), (beat / 2, -14), (beat, 0)),
        "neck": rot((0, 0), (beat / 2, -6), (beat, 0)),
    }}}
    return {"bones": bones, "slots": slots, "skins": skins, "animations": animations}


def main():
    for name, rig in (("rank_emblem", emblem()), ("dragon", dragon())):
        with open(os.path.join(RIGS, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(rig, f, indent=1, ensure_ascii=False)
            f.write("\n")
    for name in TROOP_RIGS:
        path = os.path.join(RIGS, name + ".json")
        with open(path, encoding="utf-8") as f:
            rig = json.load(f)
        bones = {b["name"] for b in rig["bones"]}
        anims = rig.setdefault("animations", {})
        for name, anim in ANIMATIONS.items():
            # Keep only the bones this rig has (every troop rig has the standard body).
            anims[name] = {"duration": anim["duration"],
                           "bones": {b: keys for b, keys in anim["bones"].items() if b in bones}}
        with open(path, "w", encoding="utf-8") as f:
            json.dump(rig, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
