#!/usr/bin/env python3
"""Tunes the enemy's strength ratio of every level from FIRST on against the battle simulator, by bisection:

    python3 scripts/tune-levels.py [--seeds K] [--rounds R] [--first N] [--upgrades U | --schedule L:U,...]
                                   [--targets L:W,...] [--breather 0.1] [--step 0.05] [--jobs J]
                                   [--lowest 0.7] [--highest 3.0] [--around W]

Each level is fitted to a balanced player whose blacksmith rows stand at U levels (`simulate --upgrades U`;
one level on every row by default), or at a schedule of level:upgrades points joined by straight lines. The
win rate that player should have is TARGETS, level:rate points joined by straight lines: it falls from a sure
win on the first tuned level to a hard fight on the last, so each later level asks for a little more of the
economy's upgrades, and a player who never upgrades wins less and less. The first level of every map (levels
10, 20, 30, 40) is a breather: its target is BREATHER higher and its ratio never above its second's.

Each round writes scripts/tuned-ratios.json, regenerates content/ and fights every level K times with
`build/bannerfall simulate --all-levels --levels A-B --upgrades U --json` (one pool of J processes over the
whole range when every level has the same upgrades). The result is smoothed: a running median of three neighbouring levels irons out a level the few
seeds judged wrongly, and no level's ratio is more than STEP above the level before's (the plans themselves
grow by one soldier at a time). It is left in tuned-ratios.json and content/; the levels before FIRST
keep the generator's formula. --around W searches only W either side of each level's ratio in the content as
it stands, for a second pass after a change to the battle. Check it with `build/bannerfall simulate --all-levels --seeds 30` (no upgrades),
`--upgrades 1 --seeds 20`, and the month with `python3 scripts/campaign-summary.py`.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
CONTENT = os.path.join(ROOT, "content")
TUNED = os.path.join(HERE, "tuned-ratios.json")
# The range searched: the enemy at least 0.7 and at most 3.0 times its base strength (the ratio scales both its
# health and its damage, so 2.0 is already four times as hard to beat).
LOWEST, HIGHEST = 0.7, 3.0
# The win rate of a player with one blacksmith level on every row: a sure win where the meadow opens, a fair
# fight by the snow and a hard one on the lava, where a second round of upgrades is what wins.
TARGETS = "10:0.97,20:0.75,30:0.45,40:0.3,49:0.25"
MAP_LENGTH = 10


def generate():
    subprocess.run([sys.executable, os.path.join(HERE, "generate-content.py")], check=True)


def count_levels():
    with open(os.path.join(CONTENT, "Level Config.json"), encoding="utf-8") as f:
        return len(json.load(f)["configs"])


def ratio_of(level):
    with open(os.path.join(CONTENT, "Levels", "Base", f"Level {level}.json"), encoding="utf-8") as f:
        return json.load(f)["enemyCharacterLevelConfigs"][0]["statRatio"]


def parse_points(text, what):
    points = sorted((int(a), float(b)) for a, b in (p.split(":") for p in text.split(",")))
    if not points:
        raise SystemExit(f"{what} needs at least one level:value point")
    return points


def along(points, level):
    if level <= points[0][0]:
        return points[0][1]
    for (a, u), (b, v) in zip(points, points[1:]):
        if level <= b:
            return u + (v - u) * (level - a) / (b - a)
    return points[-1][1]


def fight(binary, first, last, upgrades, seeds, jobs):
    out = subprocess.run(["nice", "-n", "10", binary, "simulate", "--all-levels", "--levels", f"{first}-{last}",
                          "--upgrades", f"{upgrades:.3f}", "--seeds", str(seeds), "--jobs", str(jobs), "--json"],
                         check=True, capture_output=True, text=True).stdout
    return {line["level"]: line for line in json.loads(out)["levels"]}


def fight_all(binary, tuned, upgrades, seeds, jobs):
    """Every tuned level once: one process pool over the whole range when the upgrades are the same for all,
    else several levels at once, each spreading its seeds over a share of the jobs."""
    if len(set(upgrades.values())) == 1:
        return fight(binary, tuned[0], tuned[-1], upgrades[tuned[0]], seeds, jobs)
    workers = max(1, min(len(tuned), jobs // max(1, min(seeds, jobs))))
    per_level = max(1, jobs // workers)
    with ThreadPoolExecutor(workers) as pool:
        lines = pool.map(lambda n: fight(binary, n, n, upgrades[n], seeds, per_level)[n], tuned)
    return dict(zip(tuned, lines))


def smooth(found, tuned, first, step):
    """A running median of three, then the step limit on the ratio and the maps' breathers."""
    final = {}
    for i, n in enumerate(tuned):
        window = sorted(found[m] for m in tuned[max(0, i - 1):i + 2])
        final[n] = window[len(window) // 2] if 0 < i < len(tuned) - 1 else found[n]
    before = ratio_of(first - 1) if first > 0 else None
    for n in tuned:
        if before is not None:
            final[n] = min(final[n], before * (1 + step))
        before = final[n]
    for n in tuned:
        if n % MAP_LENGTH == 0 and n + 1 in final:
            final[n] = min(final[n], final[n + 1])
    return {n: round(final[n], 3) for n in tuned}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=12)
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--first", type=int, default=10)
    ap.add_argument("--upgrades", type=float, default=1.0)
    ap.add_argument("--schedule", help="level:upgrades points instead of one upgrade level for every level")
    ap.add_argument("--targets", default=TARGETS)
    ap.add_argument("--breather", type=float, default=0.1)
    ap.add_argument("--step", type=float, default=0.05)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--lowest", type=float, default=LOWEST, help="the weakest ratio searched")
    ap.add_argument("--highest", type=float, default=HIGHEST, help="the strongest ratio searched")
    ap.add_argument("--around", type=float, help="search this far either side of the ratios as they stand")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "bannerfall"))
    args = ap.parse_args()

    targets = parse_points(args.targets, "--targets")
    schedule = parse_points(args.schedule, "--schedule") if args.schedule else [(args.first, args.upgrades)]
    tuned = list(range(args.first, count_levels()))
    upgrades = {n: round(along(schedule, n), 3) for n in tuned}
    # A target of a sure win would push a level down to the bottom of its range: the breathers stop short of it.
    target = {n: min(0.99, along(targets, n) + (args.breather if n % MAP_LENGTH == 0 else 0.0)) for n in tuned}
    lo = {n: args.lowest for n in tuned}
    hi = {n: args.highest for n in tuned}
    if args.around:
        lo = {n: max(args.lowest, ratio_of(n) - args.around) for n in tuned}
        hi = {n: min(args.highest, ratio_of(n) + args.around) for n in tuned}
    ratio = {n: (lo[n] + hi[n]) / 2 for n in tuned}
    for r in range(args.rounds):
        with open(TUNED, "w", encoding="utf-8") as f:
            json.dump({str(n): round(ratio[n], 3) for n in tuned}, f, indent=1)
        generate()
        lines = fight_all(args.binary, tuned, upgrades, args.seeds, args.jobs)
        for n in tuned:
            if lines[n]["win_rate"] > target[n]:
                lo[n] = ratio[n]
            else:
                hi[n] = ratio[n]
            if r < args.rounds - 1:
                ratio[n] = (lo[n] + hi[n]) / 2
        print(f"round {r + 1}: " + " ".join(f"{n}:{lines[n]['win_rate']:.0%}@{ratio[n]:.2f}" for n in tuned),
              flush=True)
    final = smooth({n: (lo[n] + hi[n]) / 2 for n in tuned}, tuned, args.first, args.step)
    with open(TUNED, "w", encoding="utf-8") as f:
        json.dump({str(n): final[n] for n in tuned}, f, indent=1)
        f.write("\n")
    generate()
    print("ratios: " + " ".join(f"{n}:{final[n]:g}" for n in tuned))


if __name__ == "__main__":
    main()
