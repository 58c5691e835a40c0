#!/usr/bin/env python3
"""Plays the month of several seeds with the battle simulator and sums it up:

    python3 scripts/campaign-summary.py [--seeds 1-10] [--days 30] [--jobs 6] [--tables] [-- simulate options]

Each seed is one `build/bannerfall simulate --campaign --json --battles` process (at most JOBS at once, niced);
options after `--` go to every one of them (`--no-videos`, `--no-zombie`, `--ads-fill-rate R`). Printed per
seed: the day it first reaches levels 10, 20, 30, 40 and 49 (wins counted from the start, so a player who came
round to level 0 has reached them all), the day it first wins level 49 (clears the campaign), the days it won
no battle and at which level, the longest run of such
days, the highest gold and diamonds, the videos watched and the zombie nights won. Then, over all seeds, the
battles of each level won below and from a win streak of 10 (from 10 straight wins the enemy is twice as strong
until the player loses once), and the upgrades over the blacksmith rows on the day each level is first reached,
which is what scripts/tune-levels.py's schedule is read from. Last, the clear day of every seed side by side
(with its longest hold and the day it reaches rank 20, which opens the mega tab),
the first tries won of levels 20 and on, and how many of the losses came at a streak of 10 or more.
--tables prints every seed's daily table too.
"""
import argparse
import collections
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MILESTONES = (10, 20, 30, 40, 49)
STREAK_BONUS_FROM = 10
LAST_LEVEL = 49
FIRST_TRY_FROM = 20
MEGA_RANK = 20  # the rank that opens the mega tab, where the diamonds buy class levels
BLACKSMITH_ROWS = 28


def play(binary, seed, days, extra):
    out = subprocess.run(["nice", binary, "simulate", "--campaign", "--days", str(days), "--seed", str(seed),
                          "--json", "--battles", *extra], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def show(day):
    return "-" if day is None else day


def seed_range(text):
    a, _, b = text.partition("-")
    return range(int(a), int(b or a) + 1)


def summarize(seed, month, by_level, upgrades_at, totals):
    days = month["days"]
    clear_day = None
    tried = set()
    won = 0
    reached = {}
    idle_days = []  # (day, level) of the days without a win
    longest = run = 0
    streak = 0
    first_pass = True
    last_level = 0
    upgrades_before = 0
    for d in days:
        start = last_level
        for r in d["results"]:
            if r.get("zombie_day"):
                if r["winner"] != "player":
                    streak = 0  # a lost night books a loss
                continue
            level = r["level"]
            if level < last_level:
                first_pass = False
            last_level = level
            if first_pass and level not in upgrades_at[seed]:
                upgrades_at[seed][level] = upgrades_before / BLACKSMITH_ROWS
            win = r["winner"] == "player"
            by_level[level][streak >= STREAK_BONUS_FROM][win] += 1
            if level not in tried:
                tried.add(level)
                if level >= FIRST_TRY_FROM:
                    totals["first_tries"] += 1
                    totals["first_tries_won"] += win
            if not win:
                totals["losses"] += 1
                totals["streak_losses"] += streak >= STREAK_BONUS_FROM
            if win and level == LAST_LEVEL and clear_day is None:
                clear_day = d["day"]
            streak = streak + 1 if win else 0
        won += d["wins"]
        for m in MILESTONES:
            if m not in reached and won >= m:
                reached[m] = d["day"]
        if d["battles"] > 0 and d["wins"] == 0:
            idle_days.append((d["day"], start))
            run += 1
            longest = max(longest, run)
        else:
            run = 0
        last_level = d["level"]
        upgrades_before = d["upgrades"]
    totals["clear_days"][seed] = clear_day
    totals["rank_days"][seed] = next((d["day"] for d in days if d["rank"] >= MEGA_RANK), None)
    totals["longest_hold"][seed] = longest
    reach = " ".join(f"L{m}:d{reached.get(m, '-')}" for m in MILESTONES)
    reach += f" | clears L{LAST_LEVEL} on day {clear_day if clear_day is not None else '-'}"
    idle = ", ".join(f"d{d} L{l}" for d, l in idle_days) or "none"
    nights = sum(d["nights"] for d in days)
    nights_won = sum(d["nights_won"] for d in days)
    return (f"seed {seed:2d}: {reach} | longest hold {longest} day(s) | days without a win: {idle} | "
            f"max gold {max(d['gold'] for d in days)}, max diamonds {max(d['diamonds'] for d in days)} | "
            f"videos {sum(d['videos'] for d in days)} | nights won {nights_won}/{nights}")


def table(month):
    lines = [f"seed {month['seed']}", "  day  level  won  rank   gold  diamonds  upgrades  mega  videos  night  zombie"]
    for d in month["days"]:
        night = f"{d['nights_won']}/{d['nights']}" if d["nights"] else "-"
        lines.append(f"{d['day']:5d}  {d['level']:5d}  {d['wins']}/{d['battles']}  {d['rank']:4d}  {d['gold']:5d}  "
                     f"{d['diamonds']:8d}  {d['upgrades']:8d}  {d['class_levels']:4d}  {d['videos']:6d}  "
                     f"{night:>5}  {d['zombie_day']:6d}")
    return "\n".join(lines)


def main():
    argv = sys.argv[1:]
    extra = argv[argv.index("--") + 1:] if "--" in argv else []
    argv = argv[:argv.index("--")] if "--" in argv else argv
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--days", type=int, default=30)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--tables", action="store_true")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "bannerfall"))
    args = ap.parse_args(argv)
    seeds = list(seed_range(args.seeds))
    with ThreadPoolExecutor(max(1, args.jobs)) as pool:
        months = list(pool.map(lambda s: play(args.binary, s, args.days, extra), seeds))
    by_level = collections.defaultdict(lambda: [[0, 0], [0, 0]])  # level -> [below, from the streak] -> [lost, won]
    upgrades_at = collections.defaultdict(dict)
    totals = {"first_tries": 0, "first_tries_won": 0, "losses": 0, "streak_losses": 0, "clear_days": {},
              "longest_hold": {}, "rank_days": {}}
    for seed, month in zip(seeds, months):
        if args.tables:
            print(table(month))
        print(summarize(seed, month, by_level, upgrades_at, totals))
    print("level  won (streak < 10)  won (streak >= 10)  row upgrades on arrival: slowest / median")
    for level in sorted(by_level):
        (lost, won), (lost_s, won_s) = by_level[level]
        arrival = sorted(u[level] for u in upgrades_at.values() if level in u)
        slow = f"{arrival[0]:.2f} / {arrival[len(arrival) // 2]:.2f}" if arrival else "-"
        print(f"{level:5d}  {won:7d}/{won + lost:<9d}  {won_s:8d}/{won_s + lost_s:<9d}  {slow}")
    print(f"seed       " + " ".join(f"{s:4d}" for s in seeds))
    print(f"clear day  " + " ".join(f"{show(totals['clear_days'][s]):>4}" for s in seeds))
    print(f"hold days  " + " ".join(f"{totals['longest_hold'][s]:4d}" for s in seeds))
    print(f"rank {MEGA_RANK} day " + " ".join(f"{show(totals['rank_days'][s]):>4}" for s in seeds))
    tries, won = totals["first_tries"], totals["first_tries_won"]
    print(f"first tries of levels {FIRST_TRY_FROM}+ won: {won}/{tries}" + (f" ({won / tries:.0%})" if tries else ""))
    print(f"losses at a streak >= {STREAK_BONUS_FROM}: {totals['streak_losses']}/{totals['losses']}")


if __name__ == "__main__":
    main()
