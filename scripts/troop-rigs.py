#!/usr/bin/env python3
"""Writes the look of the fighting figures under content/rigs/: every troop rig (unit_*.json) and every zombie
rig (zombie_*.json but the fence) gets its body's proportions and colours, the extra bones its props hang on
(the head's top, the skirt, the back, the cape, a plume), its props (hats, hoods, shields, bows, robes, sacks,
banners, faces that look where the figure looks) and its skins: the player's blue and the enemy's red at each
class level ("black_0".."black_4", "red_0".."red_3", the tower's "tower_..." twins, the kings' "black_king"
and "black_legend"), and the zombies' numbered green ones. The rigs' animations and the bones they move are
kept as they are. Running it again gives the same files:  python3 scripts/troop-rigs.py
"""
import json
import os

RIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "rigs")

# Bones this script adds; they are dropped and made again on every run.
EXTRA = {"headTop", "skirt", "back", "capeBone", "plumeBone", "towerBanner"}

# ---- colours ----------------------------------------------------------------------------------------------
SKIN = "#f0c8a0"
SIDES = {
    # side: tunic shades by look level (0..4), the dark shade (capes, hats), the shield's lighter face
    "black": {"body": ["#2f62d8", "#2a5ee2", "#2659ea", "#2253f0", "#2253f0"], "dark": "#1d3f9c", "shield": "#5b8ef2",
              "legs": "#2b3140", "plume": "#e6eefc"},
    "red": {"body": ["#cc352c", "#d2302a", "#d82b26", "#de2622", "#de2622"], "dark": "#8e1c18", "shield": "#ec5a4c",
            "legs": "#3a2a2a", "plume": "#fbe9c8"},
}
# Metal by look level: the helmet, and the trim (belt, shoulder plates).
HELMET = ["#8d9099", "#c3cad6", "#c3cad6", "#e6bd45", "#e6bd45"]
TRIM = ["#7a5230", "#b9c1cd", "#e2b43c", "#f0c64c", "#f0c64c"]
NEUTRAL = {"skin": SKIN, "weapon": "#d4d6dc", "wood": "#8a5a30", "leather": "#7a4a26", "cap": "#d9a42b",
           "beard": "#ece8e0", "cowl": "#f4f0e6", "sack": "#a57c4e", "tower": "#7a5a3a", "towerTrim": "#4a3420",
           "bone": "#e4ecf6"}


def side_colors(side, level, crown=False):
    s = SIDES[side]
    c = dict(NEUTRAL)
    body = s["body"][level]
    c.update({"body": body, "shield": s["shield"], "hood": body, "robe": body, "banner": body, "hat": s["dark"],
              "cape": s["dark"], "legs": s["legs"], "plume": s["plume"], "helmet": HELMET[level],
              "trim": TRIM[level], "crown": "#f2c94c"})
    if crown:
        c["helmet"] = "#f2c94c"
    return c


def side_attachments(level, kind):
    """What the class levels add: a breastplate and shoulder plates from the second (steel, then gold), a plume
    from the third, a cape at the top."""
    a = {"pauldronR": "pauldron" if level >= 1 else "", "pauldronL": "pauldron" if level >= 1 else "",
         "cuirass": "cuirass" if level >= 1 else "",
         "plume": "plume" if level >= 2 and kind.get("plume") else "",
         "cape": "cape" if level >= 3 or kind.get("cape") else ""}
    return a


# ---- the figures ------------------------------------------------------------------------------------------
# Bone widths of the body: torso, thigh, shin, upper arm, forearm, head.
SLIM = (0.40, 0.19, 0.17, 0.16, 0.14, 0.37)
HEAVY = (0.56, 0.25, 0.23, 0.22, 0.2, 0.34)
THIN = (0.3, 0.15, 0.14, 0.13, 0.12, 0.32)

# Per troop rig: body widths, sleeve colour, props (slot: (bone, prop, colour, width, z)), the skirt's length,
# the back bone's rotation and length, and whether it wears a plume (the bone's height over the head) or cape.
TROOPS = {
    "unit_sword": {"body": SLIM, "skirt": 0.3, "plume": 1.1,
                   "props": {"hat": ("headTop", "helmet_round", "helmet", 0, 6),
                             "shield": ("forearmL", "round_shield", "shield", 0.64, 4),
                             "tunic": ("skirt", "tunic", "body", 0.46, 4)}},
    "unit_spear": {"body": SLIM, "skirt": 0.3, "plume": 2.35, "grip": 1.55,
                   "props": {"hat": ("headTop", "helmet_tall", "helmet", 0, 6),
                             "shield": ("forearmL", "tall_shield", "shield", 0.42, 4),
                             "tunic": ("skirt", "tunic", "body", 0.46, 4)}},
    "unit_archer": {"body": SLIM, "skirt": 0.32, "back": (0.05, 20, 0.62),
                    "props": {"hat": ("headTop", "hood", "hood", 0, 5),
                              "quiver": ("back", "quiver", "leather", 0.14, 0),
                              "tunic": ("skirt", "tunic", "body", 0.44, 4)},
                    "weapon": ("longbow", "wood")},
    "unit_archer_tower": {"body": SLIM, "skirt": 0.32, "back": (0.05, 20, 0.62),
                          "props": {"hat": ("headTop", "hood", "hood", 0, 5),
                                    "quiver": ("back", "quiver", "leather", 0.14, 0),
                                    "tunic": ("skirt", "tunic", "body", 0.44, 4),
                                    "towerBanner": ("towerBanner", "hanging_banner", "banner", 0.8, 1)},
                          "weapon": ("longbow", "wood")},
    "unit_miner": {"body": SLIM, "skirt": 0.22, "back": (0.45, 185, 0.45),
                   "props": {"hat": ("headTop", "miner_cap", "cap", 0, 6),
                             "sack": ("back", "sack", "sack", 0.5, 0),
                             "tunic": ("skirt", "tunic", "body", 0.44, 4)}},
    "unit_wizard": {"body": SLIM, "skirt": 0.78, "long_sleeves": True,
                    "props": {"hat": ("headTop", "wizard_hat", "hat", 0, 6),
                              "beard": ("headTop", "beard", "beard", 0, 6),
                              "tunic": ("skirt", "robe", "robe", 0.5, 4)},
                    "weapon": ("wizard_staff", "wood")},
    "unit_healer": {"body": SLIM, "skirt": 0.46, "long_sleeves": True, "back": (0.45, 185, 0.42),
                    "props": {"hat": ("headTop", "cowl", "cowl", 0, 5),
                              "sack": ("back", "sack", "leather", 0.42, 0),
                              "tunic": ("skirt", "robe", "robe", 0.5, 4)},
                    "weapon": ("healer_staff", "wood")},
    "unit_giant": {"body": HEAVY, "skirt": 0.26,
                   "props": {"beard": ("headTop", "beard", "leather", 0, 6),
                             "tunic": ("skirt", "tunic", "body", 0.62, 4)},
                   "weapon": ("club", "wood"), "pauldron": 0.34, "bare_arms": True},
    "unit_giant_king": {"body": HEAVY, "skirt": 0.3, "cape": True,
                        "props": {"hat": ("headTop", "crown", "crown", 0, 6),
                                  "beard": ("headTop", "beard", "beard", 0, 6),
                                  "tunic": ("skirt", "tunic", "body", 0.64, 4)},
                        "weapon": ("hammer", "helmet"), "pauldron": 0.34},
    "unit_spear_king": {"body": SLIM, "skirt": 0.32, "plume": 2.35, "cape": True, "back": (0.0, 8, 1.3),
                        "props": {"hat": ("headTop", "helmet_tall", "helmet", 0, 6),
                                  "shield": ("forearmL", "tall_shield", "shield", 0.38, 4),
                                  "banner": ("back", "back_banner", "banner", 0.4, 0),
                                  "tunic": ("skirt", "tunic", "body", 0.48, 4)}},
    "unit_summon": {"body": SLIM, "skirt": 0.3,
                    "props": {"hat": ("headTop", "helmet_horned", "bone", 0, 6),
                              "tunic": ("skirt", "rags", "body", 0.46, 4)}},
}

ZOMBIE_SKIN = ["#7fa36a", "#8fb07a", "#6f9a6e", "#9aaa74", "#7c9c86", "#88a35e", "#a0b08a", "#6d8f5a"]
# Mouldy cloth: olive and moss, never a side's colour.
ZOMBIE_RAGS = ["#56643a", "#5d6a44", "#4f6038", "#626e40", "#566a46", "#5a6236", "#4c5c3e", "#646c3c"]
ZOMBIES = {
    "zombie_normal": {"body": SLIM, "skirt": 0.34,
                      "props": {"hair": ("headTop", "hair_rags", "hair", 0, 6),
                                "tunic": ("skirt", "rags", "body", 0.44, 4)}},
    "zombie_run": {"body": THIN, "skirt": 0.2, "bare": True, "lean": -28,
                   "props": {"hair": ("headTop", "hair_rags", "hair", 0, 6),
                             "tunic": ("skirt", "rags", "body", 0.36, 4)}},
    "zombie_sword": {"body": SLIM, "skirt": 0.34,
                     "props": {"hat": ("headTop", "helmet_broken", "helmet", 0, 6),
                               "shield": ("forearmL", "round_shield", "wood", 0.5, 4),
                               "tunic": ("skirt", "rags", "body", 0.46, 4)},
                     "weapon": ("rusty_sword", "weapon")},
    "zombie_archer": {"body": SLIM, "skirt": 0.3, "back": (0.05, 20, 0.6),
                      "props": {"hat": ("headTop", "hood", "hood", 0, 5),
                                "quiver": ("back", "quiver", "wood", 0.14, 0),
                                "tunic": ("skirt", "rags", "body", 0.4, 4)},
                      "weapon": ("longbow", "wood")},
    "zombie_giant": {"body": None, "skirt": 0.4, "bare": True, "grip": 1.2,
                     "props": {"tunic": ("skirt", "rags", "body", 0.9, 4)},
                     "weapon": ("hammer", "weapon")},
}


def style(bones, widths, long_sleeves, bare=False, bare_arms=False):
    """The body's draw style: widths, colour slots and draw order (far limbs behind, near ones in front)."""
    names = {b["name"]: b for b in bones}
    order = {"thighL": 1, "shinL": 1, "upperArmL": 2, "forearmL": 2, "torso": 3, "thighR": 4, "shinR": 4,
             "head": 5, "upperArmR": 7, "forearmR": 7}
    colors = {"torso": "skin" if bare else "body", "thighL": "legs", "shinL": "legs", "thighR": "legs",
              "shinR": "legs", "upperArmL": "skin" if bare or bare_arms else "body",
              "upperArmR": "skin" if bare or bare_arms else "body", "forearmL": "skin", "forearmR": "skin",
              "head": "skin"}
    if long_sleeves and not bare:
        colors["forearmL"] = colors["forearmR"] = "body"
    for name, z in order.items():
        b = names[name]
        b["z"] = z
        b["color"] = colors[name]
    if not bare:
        # A square-shouldered coat (a stroke with round ends would rise round the head like a column); the
        # head sits on it a little higher and larger, so that a face shows under any hat.
        names["torso"]["shape"] = "box"
        names["head"]["x"] = round(names["torso"]["length"] + 0.04, 3)
    if widths:
        for name, wd in zip(("torso", "thigh", "shin", "upperArm", "forearm", "head"), widths):
            for n in ([name] if name in ("torso", "head") else [name + "L", name + "R"]):
                names[n]["width"] = wd


def add_bones(bones, cfg):
    names = {b["name"]: b for b in bones}
    head = names["head"]
    radius = round(head["width"] / 2, 3)
    out = [{"name": "headTop", "parent": "head", "x": round(head["length"] / 2, 3), "length": radius},
           {"name": "skirt", "parent": "hip", "rotation": 180, "length": cfg["skirt"]}]
    # The back bone starts behind the torso, `x` up it, and points up the back (0) or down it (180).
    x, rot, length = cfg.get("back", (0.05, 20, 0.5))
    out.append({"name": "back", "parent": "torso", "x": x, "y": round(names["torso"]["width"] * 0.5, 3),
                "rotation": rot, "length": length})
    out.append({"name": "capeBone", "parent": "torso", "x": 0.47, "y": round(names["torso"]["width"] * 0.3, 3),
                "rotation": 176, "length": 0.95})
    if cfg.get("plume"):
        out.append({"name": "plumeBone", "parent": "headTop", "x": round(cfg["plume"] * radius, 3),
                    "length": 0.34})
    if "tower" in names:
        out.append({"name": "towerBanner", "parent": "tower", "x": 1.8, "y": -0.05, "rotation": 180,
                    "length": 1.2})
    return out


def slots_for(cfg, bones, grip_prop, grip_color, zombie=False):
    slots = [{"name": "weapon", "bone": "weaponGrip", "attachment": grip_prop, "color": grip_color, "width": 0.09,
              "z": 8},
             {"name": "face", "bone": "headTop", "attachment": "face_zombie" if zombie else "face", "color": "skin",
              "width": 0, "z": 6}]
    props = cfg["props"]
    if "shield" not in props:
        slots.append({"name": "shield", "bone": "forearmL", "attachment": "", "color": "shield", "width": 0.45,
                      "z": 4})
    if "hat" not in props:
        slots.append({"name": "helmet", "bone": "headTop", "attachment": "", "color": "helmet", "width": 0,
                      "z": 6})
    for name, (bone, prop, color, width, z) in props.items():
        slots.append({"name": "helmet" if name == "hat" else name, "bone": bone, "attachment": prop,
                      "color": color, "width": width, "z": z})
    if not zombie:
        pw = cfg.get("pauldron", 0.3)
        slots += [{"name": "pauldronL", "bone": "upperArmL", "attachment": "", "color": "trim", "width": pw,
                   "z": 2},
                  {"name": "pauldronR", "bone": "upperArmR", "attachment": "", "color": "trim", "width": pw,
                   "z": 7},
                  {"name": "cuirass", "bone": "torso", "attachment": "", "color": "trim",
                   "width": next(b for b in bones if b["name"] == "torso")["width"], "z": 3},
                  {"name": "cape", "bone": "capeBone", "attachment": "", "color": "cape",
                   "width": 0.5 if cfg["body"] is not HEAVY else 0.7, "z": 0}]
        if cfg.get("plume"):
            slots.append({"name": "plume", "bone": "plumeBone", "attachment": "", "color": "plume", "width": 0.12,
                          "z": 6})
    # The face goes over a hood, under a helmet's nose guard: hoods sort before it.
    slots.sort(key=lambda s: (s["z"], 0 if s["attachment"] in ("hood", "cowl") else 1))
    return slots


def troop_skins(cfg, base_weapon, slot_names):
    weapon_attachment = {"weapon": cfg["weapon"][0] if "weapon" in cfg else base_weapon}
    skins = {}

    def skin(side, level, crown=False):
        attachments = dict(weapon_attachment)
        attachments.update(side_attachments(level, cfg))
        attachments = {k: v for k, v in attachments.items() if k in slot_names}
        return {"colors": side_colors(side, level, crown), "attachments": attachments}

    skins["default"] = skin("black", 0)
    for level in range(5):
        skins["black_%d" % level] = skin("black", level)
        skins["tower_black_%d" % level] = skin("black", level)
    for level in range(4):
        skins["red_%d" % level] = skin("red", level)
        skins["tower_red_%d" % level] = skin("red", level)
    skins["tower_red_4"] = skin("red", 4)
    skins["black_king"] = skin("black", 3, crown=True)
    skins["black_legend"] = skin("black", 3, crown=True)
    return skins


def zombie_skins(cfg, old_skins, weapon):
    skins = {}
    for key in old_skins:
        i = 0 if key == "default" else (int(key) - 1) % len(ZOMBIE_SKIN)
        rags = ZOMBIE_RAGS[i]
        skins[key] = {"colors": {"skin": ZOMBIE_SKIN[i], "body": ZOMBIE_SKIN[i] if cfg.get("bare") else rags,
                                 "legs": "#4a4036", "hood": "#4e5c34", "hair": "#2e2a22", "helmet": "#6e6a62",
                                 "weapon": "#8a6e52", "wood": "#6a4a2e", "shield": rags},
                      "attachments": {"weapon": weapon}}
    return skins


def write(name, rig):
    with open(os.path.join(RIGS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(rig, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for name, cfg in list(TROOPS.items()) + list(ZOMBIES.items()):
        zombie = name.startswith("zombie_")
        with open(os.path.join(RIGS, name + ".json"), encoding="utf-8") as f:
            rig = json.load(f)
        bones = [b for b in rig["bones"] if b["name"] not in EXTRA]
        style(bones, cfg["body"], cfg.get("long_sleeves", False), cfg.get("bare", False), cfg.get("bare_arms", False))
        bones += add_bones(bones, cfg)
        old_weapon = next((s["attachment"] for s in rig.get("slots", []) if s["name"] == "weapon"), "")
        grip_prop, grip_color = cfg.get("weapon", (old_weapon, "weapon"))
        if zombie:
            grip_prop = cfg.get("weapon", ("", ""))[0]
        if cfg.get("lean"):  # the upper body bent forward over the legs
            next(b for b in bones if b["name"] == "torso")["rotation"] = cfg["lean"]
        if cfg.get("grip"):
            next(b for b in bones if b["name"] == "weaponGrip")["length"] = cfg["grip"]
        rig["bones"] = bones
        rig["slots"] = slots_for(cfg, bones, grip_prop, grip_color, zombie)
        if zombie:
            rig["skins"] = zombie_skins(cfg, rig["skins"], grip_prop)
        else:
            rig["skins"] = troop_skins(cfg, grip_prop, {s["name"] for s in rig["slots"]})
        write(name, rig)


if __name__ == "__main__":
    main()
