#!/usr/bin/env python3
"""Writes the menu's rigs: the rank emblem (content/rigs/rank_emblem.json), and adds the menu's animations to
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


def main():
    with open(os.path.join(RIGS, "rank_emblem.json"), "w", encoding="utf-8") as f:
        json.dump(emblem(), f, indent=1, ensure_ascii=False)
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
