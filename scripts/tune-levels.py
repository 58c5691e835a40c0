#!/usr/bin/env python3
"""Tunes the enemy's strength ratio of every level from FIRST on against the battle simulator, by bisection:

    python3 scripts/tune-levels.py [--seeds K] [--rounds R] [--first N] [--schedule L:U,...] [--jobs J]
                                   [--lowest 0.6] [--highest 4.0]
                                   [--high 0.9] [--low 0.75] [--ramp 10]

Each level is fitted to the player it should meet there: a balanced player whose blacksmith rows stand at the
schedule's upgrade level for that level (`simulate --upgrades U`, fractions raising a share of the rows). The
schedule is a list of level:upgrades points joined by straight lines, written from what the campaign's player
can pay for by the time it gets there (`simulate --campaign`). That player's win rate is HIGH on level FIRST,
falls to LOW over RAMP levels and stays there, so every later level asks for the next share of upgrades, and a
player who never upgrades wins the first of them now and then and the later ones hardly ever.

Each round writes scripts/tuned-ratios.json, regenerates content/ and fights every level K times with
`build/bannerfall simulate --all-levels --levels A-A --upgrades U --json`, levels of one upgrade level
together. The result, smoothed over neighbouring levels, is left in tuned-ratios.json and content/; the levels
before FIRST keep the generator's formula. Check it with `build/bannerfall simulate --all-levels --seeds 20`
(no upgrades) and the whole month with `build/bannerfall simulate --campaign --days 30 --seed S`.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
TUNED = os.path.join(HERE, "tuned-ratios.json")
# The range searched: the enemy at least 0.6 and at most 4.0 times its base strength (the ratio scales both its
# health and its damage, so 2.0 is already four times as hard to beat).
LOWEST, HIGHEST = 0.6, 4.0
# Where the upgrades stand on each level for the slowest of ten seeds of the player who watches no videos and
# plays no zombie nights (`simulate --campaign --no-videos --no-zombie --json`, its upgrades over the 28
# blacksmith rows on the day it first reaches the level): about one level on every row by level 30 and two by
# level 45. A schedule ahead of that player (as an earlier one was, by half a level on the snow levels and a
# whole level on the lava ones) fits the later levels to an army it does not have yet, and it stalls there.
SCHEDULE = "10:0.15,15:0.45,20:0.55,25:0.75,30:1.0,35:1.3,40:1.6,45:2.0,49:2.2"


def generate():
    subprocess.run([sys.executable, os.path.join(HERE, "generate-content.py")], check=True)


def count_levels():
    with open(os.path.join(ROOT, "content", "Level Config.json"), encoding="utf-8") as f:
        return len(json.load(f)["configs"])


def parse_schedule(text):
    points = sorted((int(a), float(b)) for a, b in (p.split(":") for p in text.split(",")))
    if not points:
        raise SystemExit("--schedule needs at least one level:upgrades point")
    return points


def upgrades_at(points, level):
    if level <= points[0][0]:
        return points[0][1]
    for (a, u), (b, v) in zip(points, points[1:]):
        if level <= b:
            return u + (v - u) * (level - a) / (b - a)
    return points[-1][1]


def fight(binary, level, upgrades, seeds, jobs):
    out = subprocess.run([binary, "simulate", "--all-levels", "--levels", f"{level}-{level}", "--upgrades",
                          f"{upgrades:.3f}", "--seeds", str(seeds), "--jobs", str(jobs), "--json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["levels"][0]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--first", type=int, default=10)
    ap.add_argument("--schedule", default=SCHEDULE)
    ap.add_argument("--high", type=float, default=0.9)
    ap.add_argument("--low", type=float, default=0.75)
    ap.add_argument("--ramp", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--lowest", type=float, default=LOWEST, help="the weakest ratio searched")
    ap.add_argument("--highest", type=float, default=HIGHEST, help="the strongest ratio searched")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "bannerfall"))
    args = ap.parse_args()

    points = parse_schedule(args.schedule)
    tuned = list(range(args.first, count_levels()))
    upgrades = {n: round(upgrades_at(points, n), 3) for n in tuned}
    target = {n: args.high + (args.low - args.high) * min(1.0, (n - args.first) / max(1, args.ramp)) for n in tuned}
    lo = {n: args.lowest for n in tuned}
    hi = {n: args.highest for n in tuned}
    ratio = {n: (args.lowest + args.highest) / 2 for n in tuned}
    # Several levels at once, each spreading its seeds over a share of the jobs.
    workers = max(1, min(len(tuned), args.jobs // max(1, min(args.seeds, args.jobs))))
    per_level = max(1, args.jobs // workers)
    for r in range(args.rounds):
        with open(TUNED, "w", encoding="utf-8") as f:
            json.dump({str(n): round(ratio[n], 3) for n in tuned}, f, indent=1)
        generate()
        with ThreadPoolExecutor(workers) as pool:
            lines = dict(zip(tuned, pool.map(lambda n: fight(args.binary, n, upgrades[n], args.seeds, per_level),
                                             tuned)))
        for n in tuned:
            if lines[n]["win_rate"] > target[n]:
                lo[n] = ratio[n]
            else:
                hi[n] = ratio[n]
            if r < args.rounds - 1:
                ratio[n] = (lo[n] + hi[n]) / 2
        print(f"round {r + 1}: " + " ".join(f"{n}:{lines[n]['win_rate']:.0%}@{ratio[n]:.2f}" for n in tuned),
              flush=True)
    # The middle of what is left of each level's range, then a running median of three neighbouring levels to
    # iron out a single level that the few seeds judged wrongly. Neighbouring plans differ in make-up, so the
    # ratios need not rise level by level for the battles to grow harder.
    found = [(lo[n] + hi[n]) / 2 for n in tuned]
    final = {}
    for i, n in enumerate(tuned):
        window = sorted(found[i - 1:i + 2]) if 0 < i < len(tuned) - 1 else [found[i]]
        final[n] = round(window[len(window) // 2], 3)
    with open(TUNED, "w", encoding="utf-8") as f:
        json.dump({str(n): final[n] for n in tuned}, f, indent=1)
        f.write("\n")
    generate()
    print("upgrades by level: " + " ".join(f"{n}:{upgrades[n]:g}" for n in tuned))


if __name__ == "__main__":
    main()
