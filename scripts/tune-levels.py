#!/usr/bin/env python3
"""Tunes the enemy's strength ratio of every level from FIRST on against the battle simulator, by bisection:

    python3 scripts/tune-levels.py [--seeds K] [--rounds R] [--first N] [--band B] [--high 0.9] [--low 0.3]

The levels from FIRST on come in bands of B levels, and band b is meant for a player who has raised every
blacksmith row b times: the first band for a player who never upgraded, the next for one upgrade on every row,
and so on. Within a band the win rate of the balanced player with the band's upgrades falls evenly from HIGH on
its first level to LOW on its last, so the next band's first level is a step up that the next round of upgrades
climbs. A player who never upgrades therefore wins the first band now and then and the later ones hardly ever.

Each round writes scripts/tuned-ratios.json, regenerates content/ and fights every level K times with
`build/bannerfall simulate --all-levels --levels A-B --upgrades U --json`, one band at a time. The result,
smoothed over neighbouring levels of a band, is left in tuned-ratios.json and content/; the levels before FIRST
keep the generator's formula. Check a band with `build/bannerfall simulate --all-levels --upgrades U --seeds 20`
and the whole month with `build/bannerfall simulate --campaign --days 30`.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
TUNED = os.path.join(HERE, "tuned-ratios.json")
# The range searched: the enemy at least 0.6 and at most 4.0 times its base strength (the ratio scales both its
# health and its damage, so 2.0 is already four times as hard to beat).
LOWEST, HIGHEST = 0.6, 4.0


def generate():
    subprocess.run([sys.executable, os.path.join(HERE, "generate-content.py")], check=True)


def report(binary, first, last, upgrades, seeds, jobs):
    out = subprocess.run([binary, "simulate", "--all-levels", "--levels", f"{first}-{last}", "--upgrades",
                          str(upgrades), "--seeds", str(seeds), "--jobs", str(jobs), "--json"],
                         check=True, capture_output=True, text=True).stdout
    return {line["level"]: line for line in json.loads(out)["levels"]}


def count_levels():
    with open(os.path.join(ROOT, "content", "Level Config.json"), encoding="utf-8") as f:
        return len(json.load(f)["configs"])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--first", type=int, default=10)
    ap.add_argument("--band", type=int, default=10)
    ap.add_argument("--high", type=float, default=0.9)
    ap.add_argument("--low", type=float, default=0.3)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "bannerfall"))
    args = ap.parse_args()

    generate()
    last = count_levels() - 1
    tuned = list(range(args.first, last + 1))
    bands = {}  # upgrades -> (first level, last level)
    for n in tuned:
        b = (n - args.first) // args.band
        lo_n, hi_n = bands.get(b, (n, n))
        bands[b] = (min(lo_n, n), max(hi_n, n))
    target = {}
    for b, (a, z) in bands.items():
        for n in range(a, z + 1):
            target[n] = args.high + (args.low - args.high) * (n - a) / max(1, z - a)
    lo = {n: LOWEST for n in tuned}
    hi = {n: HIGHEST for n in tuned}
    ratio = {n: (LOWEST + HIGHEST) / 2 for n in tuned}
    for r in range(args.rounds):
        with open(TUNED, "w", encoding="utf-8") as f:
            json.dump({str(n): round(ratio[n], 3) for n in tuned}, f, indent=1)
        generate()
        lines = {}
        for b, (a, z) in sorted(bands.items()):
            lines.update(report(args.binary, a, z, b, args.seeds, args.jobs))
        for n in tuned:
            if lines[n]["win_rate"] > target[n]:
                lo[n] = ratio[n]
            else:
                hi[n] = ratio[n]
            if r < args.rounds - 1:
                ratio[n] = (lo[n] + hi[n]) / 2
        print(f"round {r + 1}: " + " ".join(f"{n}:{lines[n]['win_rate']:.0%}@{ratio[n]:.2f}" for n in tuned),
              flush=True)
    # The middle of what is left of each level's range, then within each band a running median of three
    # neighbouring levels to iron out a single level that the few seeds judged wrongly, and no level easier
    # than the one before it.
    found = {n: (lo[n] + hi[n]) / 2 for n in tuned}
    final = {}
    for b, (a, z) in sorted(bands.items()):
        previous = 0.0
        for n in range(a, z + 1):
            window = sorted(found[m] for m in (n - 1, n, n + 1) if a <= m <= z) if a < n < z else [found[n]]
            value = max(previous, window[len(window) // 2])
            final[n] = round(value, 3)
            previous = value
    with open(TUNED, "w", encoding="utf-8") as f:
        json.dump({str(n): final[n] for n in tuned}, f, indent=1)
        f.write("\n")
    generate()


if __name__ == "__main__":
    main()
