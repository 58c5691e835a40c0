#!/usr/bin/env python3
"""Tunes the enemy's strength ratio of every level from FIRST on so that the balanced player's win rate falls
evenly from HIGH at FIRST to LOW at the last level, by bisection against the battle simulator:

    python3 scripts/tune-levels.py [--seeds K] [--rounds R] [--first N] [--high 0.9] [--low 0.1]

Each round writes scripts/tuned-ratios.json, regenerates content/ and fights every level K times with
`build/bannerfall simulate --all-levels --json`. The result, smoothed over neighbouring levels, is left in
tuned-ratios.json and content/; the levels before FIRST keep the generator's formula. Check it with
`build/bannerfall simulate --all-levels --seeds 20`.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
TUNED = os.path.join(HERE, "tuned-ratios.json")
# The range searched: the enemy at least 0.6 and at most 2.0 times its base strength.
LOWEST, HIGHEST = 0.6, 2.0


def report(binary, seeds, jobs):
    subprocess.run([sys.executable, os.path.join(HERE, "generate-content.py")], check=True)
    out = subprocess.run([binary, "simulate", "--all-levels", "--seeds", str(seeds), "--jobs", str(jobs), "--json"],
                         check=True, capture_output=True, text=True).stdout
    return {line["level"]: line for line in json.loads(out)["levels"]}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--first", type=int, default=10)
    ap.add_argument("--high", type=float, default=0.9)
    ap.add_argument("--low", type=float, default=0.1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "bannerfall"))
    args = ap.parse_args()

    levels = sorted(report(args.binary, 1, args.jobs))
    tuned = [n for n in levels if n >= args.first]
    last = tuned[-1]
    target = {n: args.high + (args.low - args.high) * (n - args.first) / max(1, last - args.first) for n in tuned}
    lo = {n: LOWEST for n in tuned}
    hi = {n: HIGHEST for n in tuned}
    ratio = {n: (LOWEST + HIGHEST) / 2 for n in tuned}
    for r in range(args.rounds):
        with open(TUNED, "w", encoding="utf-8") as f:
            json.dump({str(n): round(ratio[n], 3) for n in tuned}, f, indent=1)
        lines = report(args.binary, args.seeds, args.jobs)
        for n in tuned:
            if lines[n]["win_rate"] > target[n]:
                lo[n] = ratio[n]
            else:
                hi[n] = ratio[n]
            if r < args.rounds - 1:
                ratio[n] = (lo[n] + hi[n]) / 2
        print(f"round {r + 1}: " + " ".join(f"{n}:{lines[n]['win_rate']:.0%}@{ratio[n]:.2f}" for n in tuned),
              flush=True)
    # The middle of what is left of each level's range, then a running median of three neighbouring levels
    # to iron out a single level that the few seeds judged wrongly.
    found = [(lo[n] + hi[n]) / 2 for n in tuned]
    final = {}
    for i, n in enumerate(tuned):
        window = sorted(found[i - 1:i + 2]) if 0 < i < len(tuned) - 1 else [found[i]]
        final[n] = round(window[len(window) // 2], 3)
    with open(TUNED, "w", encoding="utf-8") as f:
        json.dump({str(n): final[n] for n in tuned}, f, indent=1)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(HERE, "generate-content.py")], check=True)


if __name__ == "__main__":
    main()
