#!/usr/bin/env python3
"""Writes the game's tables under content/: base stats, levels and their spawn plans, maps, rank and unlock
tables, quest pools, battle items and the shipped quest and leaderboard texts. The JSON is committed; run
this again after changing a value here:  python3 scripts/generate-content.py
"""
import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# CharacterClass values
ARCHER, ARCHER_TOWER, GIANT, GIANT_KING, SWORD, WIZARD, SPEAR, MINER, STATUE, HEALER, SPEAR_KING = range(11)
Z_ARCHER, Z_GIANT, Z_NORMAL, Z_RUN, Z_SWORD = range(11, 16)
NONE = 16

NORMAL_LEVELS = 50
ZOMBIE_DAYS = 30


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


# ---- BaseStat -------------------------------------------------------------------------------------------
# Health, Damage, Cost, TrainingTime, BagSize, AttackSpeed, MovementSpeed, SummonLimit
BASE = {
    ARCHER:        (90, 10, 150, 3.5, 0, 0.8, 1.5, 0),
    ARCHER_TOWER:  (400, 14, 0, 0, 0, 1.0, 1.0, 0),  # walks to its post on the Back order
    GIANT:         (900, 45, 900, 12, 0, 0.5, 0.9, 0),
    GIANT_KING:    (1400, 70, 0, 10, 0, 0.5, 0.9, 0),
    SWORD:         (120, 12, 125, 3, 0, 1.0, 1.6, 0),
    WIZARD:        (150, 25, 400, 8, 0, 0.6, 1.2, 3),
    SPEAR:         (220, 16, 250, 5, 0, 0.9, 1.4, 0),
    MINER:         (80, 5, 100, 2.5, 100, 1.0, 1.8, 0),
    STATUE:        (2000, 0, 0, 0, 0, 0, 0, 0),
    HEALER:        (100, 15, 200, 4, 0, 0.8, 1.4, 0),
    SPEAR_KING:    (450, 30, 0, 6, 0, 1.0, 1.5, 0),
    Z_ARCHER:      (80, 9, 0, 0, 0, 0.8, 1.1, 0),
    Z_GIANT:       (700, 35, 0, 0, 0, 0.5, 0.7, 0),
    Z_NORMAL:      (100, 8, 0, 0, 0, 0.9, 1.0, 0),
    Z_RUN:         (70, 6, 0, 0, 0, 1.2, 2.5, 0),
    Z_SWORD:       (150, 14, 0, 0, 0, 1.0, 1.2, 0),
}
write("BaseStat.json", {
    "statCharacterClasses": [
        {"characterClass": cls, "stats": [{"stat": i, "value": v} for i, v in enumerate(values)]}
        for cls, values in BASE.items()
    ]
})

# ---- troop unlocks: the normal level from which each class can be bought -----------------------------------
UNLOCK = {SWORD: 0, MINER: 0, ARCHER: 1, SPEAR: 2, WIZARD: 4, GIANT: 6}
write("TroopUnlockManager.json", {
    "conditions": [{"characterClass": c, "levelToUnlock": lv} for c, lv in UNLOCK.items()]
})

# Troop bar buttons: 0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant.
BUTTON_CLASS = [SWORD, WIZARD, SPEAR, MINER, ARCHER, GIANT]


def locked_buttons(level):
    return [i for i, c in enumerate(BUTTON_CLASS) if UNLOCK[c] > level]


# ---- spawn plans ----------------------------------------------------------------------------------------
def character_level(level):
    return min(3, level // 12)


# Difficulty of the normal levels: the enemy's strength records and starting gold rise with the level.
RATIO_BASE, RATIO_EARLY, RATIO_LATE, RATIO_KNEE = 0.8, 0.02, 0.012, 10
BONUS_STEP, BONUS_MAX = 25, 600


# Strength ratios found by scripts/tune-levels.py (level -> ratio), used in place of the formula.
TUNED_RATIOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuned-ratios.json")
TUNED = {}
if os.path.exists(TUNED_RATIOS):
    with open(TUNED_RATIOS, encoding="utf-8") as f:
        TUNED = {int(k): v for k, v in json.load(f).items()}


def enemy_ratio(level):
    if level in TUNED:
        return round(TUNED[level], 3)
    early = min(level, RATIO_KNEE)
    return round(RATIO_BASE + early * RATIO_EARLY + (level - early) * RATIO_LATE, 3)


def enemy_bonus(level):
    return 0 if level < 3 else min(BONUS_MAX, BONUS_STEP * (level - 2))


def base_plan(level):
    """A plan grows with the level: a few miners, then waves of the classes the player has met. The army
    defends while a wave gathers and goes on the attack with its last troop; a beaten attack falls back,
    and the next wave sends it out again."""
    available = [c for c in (SWORD, ARCHER, SPEAR, WIZARD, GIANT) if UNLOCK[c] <= level]
    miners = min(6, 2 + level // 8)
    entries = [MINER] * miners
    attack_at = set()
    # The troops between a wave's first and last come round in a fixed order, so that neighbouring levels
    # differ in strength, not in luck.
    cycle = [c for c in (ARCHER, SPEAR, SWORD, WIZARD, ARCHER, SPEAR, GIANT) if c in available] or [SWORD]
    turn = 0
    wave_size = 3 if level < 10 else 4
    soldiers = 6 + round(level * 0.55)
    waves = -(-soldiers // wave_size)
    for w in range(waves):
        # The last wave takes what is left, so the army grows by one soldier at a time, not a wave at a time.
        size = min(wave_size, soldiers - w * wave_size)
        for i in range(size):
            # Each wave leads with a swordsman and ends with its heaviest troop from level 5 on.
            if i == 0:
                entries.append(SWORD)
            elif i == size - 1 and size == wave_size and level >= 5 and w % 2 == 1:
                entries.append(GIANT if UNLOCK[GIANT] <= level else SPEAR)
            else:
                entries.append(cycle[turn % len(cycle)])
                turn += 1
        # The first levels attack once, with the second wave; later ones with every wave but the first.
        if w >= 1 and (level >= 3 or w == 1):
            attack_at.add(len(entries) - 1)
    classes = sorted(set(entries))
    return {
        "prepareTime": 100.0 if level == 0 else max(6.0, 12.0 - level * 0.15),
        "spawnDuration": 0.0,
        "troopIndexs": " ".join(str(c) for c in entries),
        "enemyCharacterLevelConfigs": [
            {"characterClass": c, "level": character_level(level), "statRatio": enemy_ratio(level)} for c in classes
        ],
        "enemyToSpawns": [
            {"characterClass": c, "isSpawned": False, "willChangeStatus": i in attack_at}
            for i, c in enumerate(entries)
        ],
    }


# Zombie nights grow by their count, their kinds and their spacing (every zombie's strength is its base's). The
# kinds come round in a fixed order between the plain zombies, so neighbouring nights differ in size, not in
# luck; the giants walk among the last third of the night.
# Two more zombies a night, four from day 10 on, when a player's survivors and upgrades make the army grow,
# and eight from day 20 on, with a giant more every other night, against an army of fifty carried from night to
# night.
ZOMBIE_BASE, ZOMBIE_GROWTH, ZOMBIE_LATE_FROM, ZOMBIE_LATE_GROWTH = 8, 2.0, 10, 4.0
ZOMBIE_HORDE_FROM, ZOMBIE_HORDE_GROWTH, ZOMBIE_HORDE_GIANTS_FROM = 20, 8.0, 18
ZOMBIE_GIANT_FROM, ZOMBIE_GIANT_EVERY = 5, 5


def zombie_plan(day):
    kinds = [Z_NORMAL]
    if day >= 2:
        kinds.append(Z_RUN)
    if day >= 4:
        kinds.append(Z_ARCHER)
    if day >= 7:
        kinds.append(Z_SWORD)
    count = ZOMBIE_BASE + round(min(day, ZOMBIE_LATE_FROM) * ZOMBIE_GROWTH +
                                max(0, min(day, ZOMBIE_HORDE_FROM) - ZOMBIE_LATE_FROM) * ZOMBIE_LATE_GROWTH +
                                max(0, day - ZOMBIE_HORDE_FROM) * ZOMBIE_HORDE_GROWTH)
    others = kinds[1:] or [Z_NORMAL]
    entries = [others[(i // 2) % len(others)] if i % 2 else Z_NORMAL for i in range(count)]
    if day >= ZOMBIE_GIANT_FROM:
        giants = 1 + day // ZOMBIE_GIANT_EVERY + max(0, day - ZOMBIE_HORDE_GIANTS_FROM) // 2
        tail = count - count // 3
        for g in range(giants):
            entries.insert(tail + g * (count - tail) // giants + g, Z_GIANT)
    ratio = round(0.8 + day * 0.04, 3)
    return {
        "prepareTime": 15.0,
        "spawnDuration": round(max(1.0, 3.0 - day * 0.07), 2),
        "troopIndexs": " ".join(str(c) for c in entries),
        "enemyCharacterLevelConfigs": [
            {"characterClass": c, "level": min(3, day // 8), "statRatio": ratio} for c in sorted(set(entries))
        ],
        "enemyToSpawns": [
            {"characterClass": c, "isSpawned": False, "willChangeStatus": False} for c in entries
        ],
    }


for n in range(NORMAL_LEVELS):
    write(f"Levels/Base/Level {n}.json", base_plan(n))
for n in range(ZOMBIE_DAYS):
    write(f"Levels/Zombie/Level_Zombie_{n}.json", zombie_plan(n))

# A harder variant of level 3 that the remote configuration can swap in ("LEVEL_TEST_3" = "3_b").
variant = base_plan(8)
write("Levels/Testing/Level 3_b.json", variant)

# ---- Level Config ---------------------------------------------------------------------------------------
# A win pays more the further the level, by a smaller step from the meadow on, where the blacksmith's rows are
# what the gold is for and the month's pace is what it buys.
def gold_reward(level):
    return 200 + 50 * level if level < 10 else 650 + 10 * (level - 9)


write("Level Config.json", {
    "configs": [
        {
            "enemyBonusCoin": enemy_bonus(n),
            "buttonToDeactivateIndex": locked_buttons(n),
            "goldReward": gold_reward(n),
            "waveDuration": 0.0,
        }
        for n in range(NORMAL_LEVELS)
    ],
    "zombieLevels": [
        {
            "enemyBonusCoin": 0,
            "buttonToDeactivateIndex": [],
            "goldReward": 150 + 30 * d,
            "waveDuration": 60.0 + 2 * d,
        }
        for d in range(ZOMBIE_DAYS)
    ],
    "testingLevels": [
        {
            "enemySpawnerConfig": "Levels/Testing/Level 3_b",
            "enemyBonusCoin": 100,
            "buttonToDeactivateIndex": locked_buttons(3),
            "goldReward": 400,
            "waveDuration": 0.0,
        }
    ],
})

# ---- MapManager: one map per MapType, ten levels each -------------------------------------------------------
MAPS = [
    (0, "Normal", "bg_grassland", "Rolling grassland. A fair field for a first war."),
    (4, "Meadow", "bg_meadow", "Wind over the meadow heals the brave: your troops get 20 extra health."),
    (1, "Fog", "bg_fog", "Thick fog hides the field: archers see only 70% as far."),
    (3, "Snow", "bg_snow", "Deep snow slows every march and every swing to 80%."),
    (2, "Lava", "bg_lava", "The ground burns: whoever stands in the lava loses health every second."),
]
write("MapManager.json", {
    "configs": [
        {"type": t, "levelStart": i * 10, "levelEnd": i * 10 + 9, "mapBackground": bg, "description": text}
        for i, (t, _, bg, text) in enumerate(MAPS)
    ]
})

# ---- UserLevelConfig: index 0 unused, ranks 1..20 ----------------------------------------------------------
UNLOCK_ICONS = {
    10: ["icon_upgrade_health", "icon_upgrade_bag"],
    15: ["icon_upgrade_training", "icon_upgrade_summon"],
    20: ["icon_mega_upgrade"],
}
# A rank-up's own experience is small: the ranks come from the quests, about one every day and a half, so the
# mega tab (rank 20) opens near the end of the first month.
ranks = [{"exp": 0, "goldReward": 0, "diamondReward": 0, "unlockIcons": []}]
for r in range(1, 21):
    ranks.append({
        "exp": 5 + r // 2,
        "goldReward": 300 * r,
        "diamondReward": 10 if r % 5 == 0 else 2,
        "unlockIcons": UNLOCK_ICONS.get(r, []),
    })
write("UserLevelConfig.json", {"configs": ranks})

# ---- quest pools and achievements ---------------------------------------------------------------------------
# DailyQuestType values
(SURVIVE_ZOMBIE, KILL_NORMAL_Z, KILL_RUN_Z, KILL_ARCHER_Z, KILL_GIANT_Z, KILL_SWORD_Z, SURVIVE_WITH_TROOP,
 KILL_MINER, KILL_SWORD, KILL_ARCHER, KILL_SPEAR, KILL_WIZARD, KILL_GIANT, COMPLETE_LEVEL, MINING, USE_ITEM,
 FULL_SLOT, UPGRADE, MEGA_UPGRADE, LOGIN, ONLINE, OPEN_DRAGON_CHEST, SPIN, RELAX, WATCH_ADS, EARN_COIN,
 COMPLETE_DAILY, ONLINE_HOUR, UPGRADE_ACHIEVEMENT, UPGRADE_MEGA) = range(30)


# Experience is paid at EXP_SHARE of the figures written below (whole fives, at least 5), which sets the pace
# of the ranks.
EXP_SHARE = 0.55


def quest(t, title, description, condition, gold, diamond, exp):
    return {"type": t, "title": title, "description": description, "condition": condition,
            "goldReward": gold, "diamondReward": diamond, "expReward": max(5, 5 * round(exp * EXP_SHARE / 5))}


write("Achievement/DailyQuest.json", {
    "generalQuests": [
        quest(LOGIN, "Welcome back", "Log in today", 1, 100, 0, 10),
        quest(ONLINE, "Stay a while", "Play for 10 minutes", 10, 150, 0, 10),
        quest(ONLINE, "Dedicated", "Play for 30 minutes", 30, 300, 2, 20),
        quest(SPIN, "Lucky day", "Turn the lucky wheel once", 1, 100, 0, 10),
        quest(SPIN, "Wheel master", "Turn the lucky wheel 3 times", 3, 200, 1, 15),
        quest(RELAX, "Say hello", "Tap your hero 5 times", 5, 100, 0, 10),
        quest(WATCH_ADS, "Supporter", "Watch 2 videos", 2, 200, 2, 15),
        quest(UPGRADE, "Blacksmith", "Upgrade your troops 2 times", 2, 250, 0, 20),
        quest(MEGA_UPGRADE, "Forged in fire", "Make a mega upgrade", 1, 300, 3, 30),
        quest(OPEN_DRAGON_CHEST, "Dragon hunter", "Open a dragon chest", 1, 200, 2, 20),
    ],
    "classicQuests": [
        quest(COMPLETE_LEVEL, "Victory", "Win a battle", 1, 200, 0, 15),
        quest(COMPLETE_LEVEL, "Campaign", "Win 3 battles", 3, 400, 2, 30),
        quest(KILL_MINER, "Cut the supply", "Defeat 5 enemy miners", 5, 150, 0, 10),
        quest(KILL_SWORD, "Blade breaker", "Defeat 20 enemy swordsmen", 20, 250, 0, 20),
        quest(KILL_ARCHER, "Silence the bows", "Defeat 15 enemy archers", 15, 250, 0, 20),
        quest(KILL_SPEAR, "Broken spears", "Defeat 10 enemy spearmen", 10, 250, 1, 20),
        quest(KILL_WIZARD, "Spellbreaker", "Defeat 5 enemy wizards", 5, 300, 1, 25),
        quest(KILL_GIANT, "Giant slayer", "Defeat 3 enemy giants", 3, 350, 2, 30),
        quest(MINING, "Gold rush", "Earn 500 gold in battle", 500, 150, 0, 10),
        quest(MINING, "Treasury", "Earn 2000 gold in battle", 2000, 300, 1, 20),
        quest(USE_ITEM, "Well equipped", "Use 2 battle items", 2, 200, 0, 15),
        quest(FULL_SLOT, "Full army", "Field an army of 50", 1, 300, 2, 25),
    ],
    "zombieQuests": [
        quest(SURVIVE_ZOMBIE, "Survivor", "Survive a night of zombies", 1, 200, 0, 15),
        quest(SURVIVE_ZOMBIE, "Last stand", "Survive 3 nights of zombies", 3, 400, 2, 30),
        quest(KILL_NORMAL_Z, "Clean up", "Defeat 30 zombies", 30, 200, 0, 15),
        quest(KILL_NORMAL_Z, "Horde breaker", "Defeat 80 zombies", 80, 350, 2, 25),
        quest(KILL_RUN_Z, "Catch them", "Defeat 15 running zombies", 15, 250, 0, 20),
        quest(KILL_ARCHER_Z, "Rotten archers", "Defeat 10 archer zombies", 10, 250, 1, 20),
        quest(KILL_GIANT_Z, "Big and dead", "Defeat 3 giant zombies", 3, 350, 2, 30),
        quest(SURVIVE_WITH_TROOP, "Band of brothers", "Start a night with more than 4 survivors", 1, 300, 2, 25),
    ],
    "achievement": [
        quest(COMPLETE_DAILY, "Daily hero", "Complete every daily quest of a day", 1, 1000, 10, 50),
        quest(COMPLETE_DAILY, "Weekly hero", "Complete every daily quest on 5 days", 5, 3000, 30, 100),
        quest(COMPLETE_DAILY, "Legend of the realm", "Complete every daily quest on 20 days", 20, 10000, 100, 300),
        quest(ONLINE_HOUR, "Veteran", "Play for 60 minutes in all", 60, 500, 5, 30),
        quest(ONLINE_HOUR, "Old guard", "Play for 600 minutes in all", 600, 3000, 30, 150),
        quest(UPGRADE_ACHIEVEMENT, "Apprentice smith", "Upgrade your troops 10 times", 10, 800, 5, 40),
        quest(UPGRADE_ACHIEVEMENT, "Master smith", "Upgrade your troops 50 times", 50, 4000, 40, 150),
        quest(UPGRADE_MEGA, "Ascension", "Make 5 mega upgrades from the totals screen", 5, 2000, 20, 100),
    ],
})

# ---- battle items (the folder is read in name order, one item per type) -------------------------------------
ITEMS = [
    (0, "Miner Rush", "Your miners dig twice as fast for 30 seconds.", MINER, 3, 30.0, 0, "item_miner_rush", 20),
    (1, "Drill Sergeant", "Every troop trains in half the time for 30 seconds.", SWORD, 0, 30.0, 0,
     "item_drill_sergeant", 20),
    (2, "Sword Squad", "Five swordsmen join the middle of your line at once.", SWORD, 0, 0.0, 5,
     "item_sword_squad", 25),
    (3, "Field Medics", "Three healers march out from your statue.", HEALER, 9, 0.0, 3, "item_field_medics", 30),
    (4, "Spear King", "The Spear King marches out from your statue.", SPEAR_KING, 8, 0.0, 1, "item_spear_king", 40),
    (5, "Giant King", "The Giant King marches out from your statue.", GIANT_KING, 10, 0.0, 1, "item_giant_king", 50),
]
NAMES = ["IncreaseAttackSpeed", "IncreaseTrainingTime", "SummonSwordman", "SummonHealer", "SummonSpearKing",
         "SummonGiantKing"]
for t, name, text, cls, troop, time, amount, icon, price in ITEMS:
    write(f"BonusItem/HelpfulItem/{t} {NAMES[t]}.json", {
        "bonusType": t, "itemName": name, "itemDescription": text, "characterClass": cls, "troopType": troop,
        "impactTime": time, "spawnAmount": amount, "icon": icon, "price": price, "isUsing": False,
    })

# ---- shipped texts ------------------------------------------------------------------------------------------
# Entries 11, 12 and 13 are what the three daily chests pay.
write("Texts/QuestConfig.json", {
    "quests": [
        {"id": 11, "type": "chest", "title": "Wooden chest", "description": "Claim 5 quests today",
         "condition": 5, "gold_reward": 500, "diamond_reward": 5},
        {"id": 12, "type": "chest", "title": "Silver chest", "description": "Claim 10 quests today",
         "condition": 10, "gold_reward": 1000, "diamond_reward": 10},
        {"id": 13, "type": "chest", "title": "Golden chest", "description": "Claim all 15 quests today",
         "condition": 15, "gold_reward": 2000, "diamond_reward": 25},
    ]
})

PLAYERS = ["Ironhide", "Ashka", "Brannoc", "Velka the Grey", "Tobin", "Marrow", "Sigrun", "Old Pell", "Kestrel",
           "Doran Vale", "Ysolde", "Grubb", "Halvard", "Nim", "Corwen", "Fenna", "Rook", "Aldous", "Wren", "Bartok"]
write("Texts/Leaderboard.json", {
    "leaderboard": [{"id": i + 1, "name": n, "score": 4800 - i * 230} for i, n in enumerate(PLAYERS)]
})
