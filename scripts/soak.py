#!/usr/bin/env python3
"""The soak run behind scripts/soak (which builds the programs first).

Two parts, N runs each:
  battles  N headless battles under the address and undefined sanitizers: most are `bannerfall simulate`
           with a random level, strategy and seed; every fourth is the real game driven by a random script
           of the battle keys (buy, refund, orders, next battle) and clicks on the named battle buttons.
  kill -9  N times: scripted play on one profile folder, killed with SIGKILL at a random moment; then the
           profile must open (--dump-profile, which changes nothing), no key it held before may be missing,
           nothing may have been moved aside, and progress (gold, experience, rank, zombies killed, level)
           never goes backwards.
It prints a table (runs, failures, sanitizer reports) and, for every failure, the seed and the script so it
can be replayed; failing scripts and logs are kept in build-asan/soak/failures/.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
STRATEGIES = ("idle", "balanced", "rush")
LEVELS = 50
# Keys of the battle (the desktop controls of the buy, refund and order buttons) and the named buttons.
KEYS = ["1", "2", "3", "4", "5", "6", "A", "D", "B", "N"]
BUY_BUTTON = "*/BuyTroop_0"
ORDER_BUTTONS = {"A": "*/OnAttackButtonClicked", "D": "*/OnDefenceButtonClicked", "B": "*/OnBackButtonClicked"}
# Stored numbers that only ever grow while the game is played without spending.
GROWING = ("total_gold", "user-exp", "user-level", "zombie_killed", "zombie_best_score")

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
           ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=99",
           UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=99")


def sanitizer_report(text):
    return any(mark in text for mark in SANITIZER_MARKS)


def run(cmd, timeout, cwd=None):
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=timeout, env=ENV, cwd=cwd)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        return "timeout", out, err


def start_lines(level):
    """Boot into a battle: level 0 goes straight into the first battle, any other opens the menu first."""
    menu = ["click MenuCanvas/mainContent/OnBattleClick", "click MenuCanvas/modeSelection/SelectOnClick_0", "wait 4"]
    return ["wait 10"] + (menu if level > 0 else [])


def random_script(rng, clicks, level, actions=120):
    """A random battle: boot into the battle, then random keys, clicks and waits.

    A click on a button that cannot be pressed ends a script, so clicks go only where a press is always
    possible: the swordsman's buy button, and an order button other than the order in force (the script
    follows the order it gives with keys and clicks)."""
    lines = ["# random input, seed in the file name"] + start_lines(level)
    order = "D"
    for _ in range(actions):
        roll = rng.random()
        if roll < 0.15:
            lines.append("wait %.1f" % rng.uniform(0.5, 8.0))
        elif roll < 0.25:
            digit = rng.choice("123456")
            lines += ["keydown Left Shift", "key " + digit, "keyup Left Shift"]
        elif roll < 0.40 and clicks:
            if rng.random() < 0.5:
                lines.append("click " + BUY_BUTTON)
            else:
                order = rng.choice([o for o in ORDER_BUTTONS if o != order])
                lines.append("click " + ORDER_BUTTONS[order])
        else:
            key = rng.choice(KEYS)
            lines.append("key " + key)
            if key in ORDER_BUTTONS:
                order = key
            elif key == "N":
                # N opens the next battle if this one is over, whose order is Defence again: give it anyway.
                lines.append("key D")
                order = "D"
    lines.append("echo done")
    return "\n".join(lines) + "\n"


def battle(args, index, asan_bin, work, clicks):
    """One sanitizer battle; returns a result dict."""
    rng = random.Random(args.seed * 1_000_003 + index)
    seed = rng.randrange(1, 2**31)
    if index % 4 == 3:
        level = rng.randrange(1, LEVELS)  # level 0 is the tutorial, which hides the order buttons
        script = os.path.join(work, "random-%d.script" % seed)
        with open(script, "w") as f:
            f.write(random_script(rng, clicks, level))
        profile = os.path.join(work, "profile-%d" % seed)
        cmd = [asan_bin, "--headless", "--mute", "--script", script, "--profile", profile, "--seed", str(seed),
               "--dev-level", str(level)]
        kind, replay = "random input", script
    else:
        cmd = [asan_bin, "simulate", "--level", str(rng.randrange(LEVELS)), "--seed", str(seed), "--strategy",
               rng.choice(STRATEGIES), "--max-seconds", "600"]
        kind, replay = "simulator", None
    code, out, err = run(cmd, timeout=600)
    report = sanitizer_report(err)
    # A random script may stop at a click on a button that is hidden at that moment: that is the script's
    # end, not a fault. A crash, a hang, a sanitizer report or any other status is.
    script_stop = code == 1 and kind == "random input" and "click" in err and not report
    failed = report or code == "timeout" or (code != 0 and not script_stop)
    result = {"kind": kind, "seed": seed, "cmd": " ".join("'%s'" % c if " " in c else c for c in cmd),
              "failed": failed, "report": report, "status": code, "stopped": script_stop}
    if failed:
        keep = os.path.join(work, "failures")
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, "battle-%d.log" % seed), "w") as f:
            f.write(result["cmd"] + "\n\n" + err[-20000:])
        if replay:
            shutil.copy(replay, keep)
        result["log"] = os.path.join(keep, "battle-%d.log" % seed)
    elif replay:
        os.remove(replay)
        shutil.rmtree(cmd[cmd.index("--profile") + 1], ignore_errors=True)
    return result


def play_script(battles):
    """Scripted play: win (or retry) battle after battle with the keyboard."""
    lines = []
    for _ in range(battles):
        lines += ["key 1", "key 5", "key 1", "wait 6", "key 3", "key 1", "key 4", "wait 6", "key A", "wait 30",
                  "key 1", "key 1", "wait 60", "key N", "frames 2"]
    return "\n".join(lines) + "\n"


def dump(bin_, profile):
    code, out, err = run([bin_, "--dump-profile", "--profile", profile], timeout=60)
    if code != 0:
        return None, "the profile does not open: %s" % err.strip()
    try:
        return json.loads(out), None
    except ValueError as e:
        return None, "--dump-profile printed no JSON (%s)" % e


def check_profile(before, after, profile):
    problems = []
    missing = sorted(set(before) - set(after))
    if missing:
        problems.append("keys went missing: " + ", ".join(missing[:10]))
    for key in GROWING:
        b = before.get(key, {}).get("value", 0)
        a = after.get(key, {}).get("value", 0)
        if isinstance(a, int) and isinstance(b, int) and a < b:
            problems.append("%s went back from %d to %d" % (key, b, a))
    lb = before.get("level", {}).get("value", 0)
    la = after.get("level", {}).get("value", 0)
    if la < lb and lb < LEVELS - 10:  # after the last level the game starts again at the first
        problems.append("level went back from %d to %d" % (lb, la))
    aside = [n for n in os.listdir(profile) if ".corrupt-" in n]
    if aside:
        problems.append("a file was moved aside: " + ", ".join(aside))
    return problems


def kill_lane(args, lane, runs, release_bin, work):
    """Runs kill -9 rounds on one profile folder; returns a list of result dicts."""
    rng = random.Random(args.seed * 7919 + lane)
    profile = os.path.join(work, "kill-profile-%d" % lane)
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    script = os.path.join(work, "play-%d.script" % lane)
    results = []
    for r in range(runs):
        seed = rng.randrange(1, 2**31)
        before, problem = dump(release_bin, profile)
        if before is None:
            results.append({"seed": seed, "failed": True, "problem": "before the run: " + problem})
            break
        with open(script, "w") as f:
            f.write("\n".join(start_lines(before.get("level", {}).get("value", 0))) + "\n" + play_script(100))
        delay = rng.uniform(0.05, args.kill_window)
        proc = subprocess.Popen([release_bin, "--headless", "--mute", "--script", script, "--profile", profile,
                                 "--seed", str(seed)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV)
        try:
            proc.wait(timeout=delay)
            early = True
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            early = False
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        after, problem = dump(release_bin, profile)
        problems = [problem] if problem else check_profile(before, after, profile)
        if early and proc.returncode not in (0,):
            problems.append("the play ended by itself with status %s: %s" % (proc.returncode, err.strip()[-300:]))
        result = {"seed": seed, "lane": lane, "delay": delay, "early": early, "failed": bool(problems),
                  "problem": "; ".join(problems)}
        if problems:
            keep = os.path.join(work, "failures")
            os.makedirs(keep, exist_ok=True)
            kept = os.path.join(keep, "kill-%d-%d.script" % (lane, seed))
            shutil.copy(script, kept)
            result["script"] = kept
            shutil.copytree(profile, os.path.join(keep, "kill-profile-%d-%d" % (lane, seed)), dirs_exist_ok=True)
        results.append(result)
    # After all the kills the profile still plays: a clean start that ends by itself.
    with open(script, "w") as f:
        f.write("wait 4\necho still plays\n")
    code, _, err = run([release_bin, "--headless", "--mute", "--script", script, "--profile", profile], timeout=120)
    if code != 0:
        results.append({"seed": 0, "lane": lane, "failed": True, "problem": "a last start failed: " + err[-300:]})
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("runs", nargs="?", type=int, default=200)
    parser.add_argument("--asan-bin", default=os.path.join(ROOT, "build-asan", "bannerfall"))
    parser.add_argument("--release-bin", default=os.path.join(ROOT, "build", "bannerfall"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--kill-window", type=float, default=10.0, help="latest kill, seconds after the start")
    parser.add_argument("--only", choices=("battles", "kill"), default=None)
    args = parser.parse_args()
    work = os.path.join(ROOT, "build-asan", "soak")
    shutil.rmtree(os.path.join(work, "failures"), ignore_errors=True)  # what an earlier soak kept
    os.makedirs(work, exist_ok=True)
    print("soak: %d runs each, seed %d (replay the whole soak with --seed %d)" % (args.runs, args.seed, args.seed))
    started = time.time()

    battles = []
    if args.only in (None, "battles"):
        probe = os.path.join(work, "probe.script")
        with open(probe, "w") as f:
            f.write("\n".join(start_lines(1) + ["click " + BUY_BUTTON]) + "\n")
        code, _, _ = run([args.release_bin, "--headless", "--mute", "--script", probe, "--profile",
                          os.path.join(work, "probe-profile"), "--dev-level", "1"], timeout=120)
        clicks = code == 0
        shutil.rmtree(os.path.join(work, "probe-profile"), ignore_errors=True)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            battles = list(pool.map(lambda i: battle(args, i, args.asan_bin, work, clicks), range(args.runs)))
    kills = []
    if args.only in (None, "kill"):
        lanes = max(1, min(args.jobs, args.runs))
        per = [args.runs // lanes + (1 if i < args.runs % lanes else 0) for i in range(lanes)]
        with concurrent.futures.ThreadPoolExecutor(lanes) as pool:
            for lane_results in pool.map(lambda i: kill_lane(args, i, per[i], args.release_bin, work), range(lanes)):
                kills += lane_results

    def row(name, results, reports="-"):
        runs = len(results)
        fails = sum(1 for r in results if r["failed"])
        print("%-26s %6d %9d %18s" % (name, runs, fails, reports))

    print()
    print("%-26s %6s %9s %18s" % ("part", "runs", "failures", "sanitizer reports"))
    if args.only in (None, "battles"):
        sim = [r for r in battles if r["kind"] == "simulator"]
        rnd = [r for r in battles if r["kind"] == "random input"]
        row("battles (asan+ubsan)", battles, sum(1 for r in battles if r["report"]))
        row("  simulator strategies", sim, sum(1 for r in sim if r["report"]))
        row("  random keys and clicks", rnd, sum(1 for r in rnd if r["report"]))
        stopped = sum(1 for r in rnd if r["stopped"])
        if stopped:
            print("    (%d random scripts ended early at a click on a hidden button)" % stopped)
    if args.only in (None, "kill"):
        row("kill -9 during play", kills)
        early = sum(1 for r in kills if r.get("early"))
        if early:
            print("    (%d plays ended before their kill)" % early)
    print("took %.0f s" % (time.time() - started))

    failures = [r for r in battles + kills if r["failed"]]
    for r in failures:
        if "cmd" in r:
            print("FAILED %s seed %d: status %s%s\n  replay: %s\n  log: %s" % (
                r["kind"], r["seed"], r["status"], ", sanitizer report" if r["report"] else "", r["cmd"],
                r.get("log", "")))
        else:
            print("FAILED kill -9 seed %d: %s\n  script: %s" % (r["seed"], r["problem"], r.get("script", "")))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
