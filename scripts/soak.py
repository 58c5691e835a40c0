#!/usr/bin/env python3
"""The soak run behind scripts/soak (which builds the programs first).

Three parts:
  battles   N headless battles under the address and undefined sanitizers: most are `bannerfall simulate`
            with a random level, strategy and seed; every fourth is the real game driven by a random script
            of the battle keys (buy, refund, orders, next battle) and clicks on the named battle buttons. A
            random script that stops at a click on a hidden button is a failed run: clicks go only where the
            button is sure to be shown.
  kill -9   N times: scripted play on one profile folder with the clock moved back and forth, killed with
            SIGKILL at a random moment; then the profile must open (--dump-profile, which changes nothing),
            every database in the folder must pass PRAGMA integrity_check, no key it held before may be
            missing, nothing may have been moved aside, progress (gold, experience, rank, zombies killed,
            level) never goes backwards, and what the profile held a moment before the kill (a win, read
            while the game ran) is still there. Between runs the folder is damaged now and then: the disk
            full (a file size limit), the folder read-only (the game must play, say so, and change nothing),
            special files in the places of the game's own (a pipe, a link out of the folder, a folder).
  campaign  a few calendar days of one player (`simulate --campaign`) under the sanitizers, timed.
It prints a table (runs, failures, sanitizer reports, time) and, for every failure, the seed and the script
so it can be replayed; failing scripts and logs are kept in build-asan/soak/failures/.
"""
import argparse
import concurrent.futures
import json
import os
import random
import resource
import shutil
import signal
import sqlite3
import stat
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
# Battle seconds in which neither statue can fall: clicks on the battle buttons go only there.
CLICK_SECONDS = 20.0
# The game's own databases in the profile folder.
DATABASES = ("profile.db", "analytics.db", "notifications.db")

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

    A click on a button that cannot be pressed ends a script as failed, so clicks go only where a press is
    always possible: the swordsman's buy button, and an order button other than the order in force (the
    script follows the order it gives with keys and clicks), and only while the battle is sure to go on: in
    its first CLICK_SECONDS, before any key that may end it."""
    lines = ["# random input, seed in the file name"] + start_lines(level)
    order = "D"
    elapsed = 0.0
    for _ in range(actions):
        roll = rng.random()
        clicks_now = clicks and elapsed < CLICK_SECONDS
        if roll < 0.15:
            seconds = rng.uniform(0.5, 8.0)
            elapsed += seconds
            lines.append("wait %.1f" % seconds)
        elif roll < 0.25:
            digit = rng.choice("123456")
            lines += ["keydown Left Shift", "key " + digit, "keyup Left Shift"]
        elif roll < 0.40 and clicks_now:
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
                elapsed = CLICK_SECONDS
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
               "--dev-level", str(level), "--ads-fill-rate", "0"]
        kind, replay = "random input", script
    else:
        cmd = [asan_bin, "simulate", "--level", str(rng.randrange(LEVELS)), "--seed", str(seed), "--strategy",
               rng.choice(STRATEGIES), "--max-seconds", "600"]
        kind, replay = "simulator", None
    code, out, err = run(cmd, timeout=600)
    report = sanitizer_report(err)
    # Every run ends by itself with status 0: a random script that stopped at a click found a button hidden
    # where it is always shown, which is as much a failure as a crash, a hang or a sanitizer report.
    script_stop = code == 1 and kind == "random input" and "click" in err and not report
    failed = report or code != 0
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


def play_script(battles, rng):
    """Scripted play: win (or retry) battle after battle with the keyboard, the clock moved back and forth."""
    lines = []
    for _ in range(battles):
        lines += ["key 1", "key 5", "key 1", "wait 6", "key 3", "key 1", "key 4", "wait 6", "key A", "wait 30",
                  "key 1", "key 1", "wait 60", "key N", "frames 2"]
        roll = rng.random()
        if roll < 0.25:
            lines.append("clock advance %d" % rng.choice((-26 * 3600, -3600, -60)))  # back: a day, an hour
        elif roll < 0.5:
            lines.append("clock advance %d" % rng.choice((60, 3600, 26 * 3600)))
    return "\n".join(lines) + "\n"


def dump(bin_, profile):
    code, out, err = run([bin_, "--dump-profile", "--profile", profile], timeout=60)
    if code != 0:
        return None, "the profile does not open: %s" % err.strip()
    try:
        return json.loads(out), None
    except ValueError as e:
        return None, "--dump-profile printed no JSON (%s)" % e


def value(entries, key, default=0):
    v = entries.get(key, {}).get("value", default)
    return v if isinstance(v, int) else default


def check_profile(before, after, profile, floor=None):
    """What must hold after a run: nothing missing, nothing backwards, nothing moved aside, and nothing the
    profile held a moment before the kill (floor, read while the game ran) lost."""
    problems = []
    missing = sorted(set(before) - set(after))
    if missing:
        problems.append("keys went missing: " + ", ".join(missing[:10]))
    for key in GROWING:
        b, a = value(before, key), value(after, key)
        if a < b:
            problems.append("%s went back from %d to %d" % (key, b, a))
    lb, la = value(before, "level"), value(after, "level")
    if la < lb and lb < LEVELS - 10:  # after the last level the game starts again at the first
        problems.append("level went back from %d to %d" % (lb, la))
    if floor:
        for key in GROWING + ("max_level", "completed_level"):
            f, a = value(floor, key, -1), value(after, key, -1)
            if a < f:
                problems.append("%s was %d before the kill and %d after it" % (key, f, a))
    aside = [n for n in os.listdir(profile) if n.startswith("profile.db.corrupt-")]
    if aside:
        problems.append("the profile was moved aside: " + ", ".join(aside))
    return problems


def integrity(profile):
    """PRAGMA integrity_check of every database in the folder (read only, as found after the kill)."""
    problems = []
    for name in DATABASES:
        path = os.path.join(profile, name)
        if not os.path.isfile(path) or os.path.islink(path):
            continue
        try:
            db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5)
            try:
                verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            finally:
                db.close()
        except sqlite3.Error as e:
            verdict = str(e)
        if verdict != "ok":
            problems.append("%s fails its integrity check: %s" % (name, verdict))
    return problems


def files_of(profile):
    """Every file of the folder with its bytes' hash, for a run that must change nothing."""
    out = {}
    for name in sorted(os.listdir(profile)):
        path = os.path.join(profile, name)
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                out[name] = hash(f.read())
    return out


def as_player(cmd):
    """cmd without the right to override file permissions (root passes every permission check)."""
    if os.geteuid() == 0 and shutil.which("setpriv"):
        return ["setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"] + cmd
    return cmd


def read_only_round(release_bin, profile, script):
    """The folder read-only: the game plays from memory, says so on screen, and changes nothing."""
    with open(script, "w") as f:
        f.write("wait 6\nexpect active ProfileNoticeCanvas/progressNotice\nkey 1\nwait 3\necho read-only\n")
    before = files_of(profile)
    # As on a read-only disk: the folder and every file in it.
    modes = {n: os.lstat(os.path.join(profile, n)).st_mode for n in os.listdir(profile)}
    for name, mode in modes.items():
        if stat.S_ISREG(mode):
            os.chmod(os.path.join(profile, name), 0o444)
    os.chmod(profile, 0o555)
    try:
        code, _, err = run(as_player([release_bin, "--headless", "--mute", "--script", script, "--profile", profile,
                                      "--ads-fill-rate", "0"]), timeout=180)
    finally:
        os.chmod(profile, 0o755)
        for name, mode in modes.items():
            if stat.S_ISREG(mode):
                os.chmod(os.path.join(profile, name), stat.S_IMODE(mode))
    problems = []
    if code != 0:
        problems.append("the read-only folder did not play (status %s): %s" % (code, err.strip()[-300:]))
    if files_of(profile) != before:
        problems.append("a file of the read-only folder changed")
    return problems


def plant_special_files(profile, outside):
    """Special files where the game keeps its own: the reminders a pipe, the inbox a link out of the folder."""
    for name in ("notifications.db", "notifications.db-wal", "notifications.db-shm", "fcm-inbox.txt"):
        path = os.path.join(profile, name)
        if os.path.lexists(path):
            os.remove(path)
    os.mkfifo(os.path.join(profile, "notifications.db"))
    with open(outside, "w") as f:
        f.write("not the game's\n")
    os.symlink(outside, os.path.join(profile, "fcm-inbox.txt"))


def special_files_problems(profile, outside, release_bin):
    problems = []
    with open(outside) as f:
        if f.read() != "not the game's\n":
            problems.append("a file outside the folder was written through a link")
    if not os.path.islink(os.path.join(profile, "fcm-inbox.txt")):
        problems.append("the linked inbox was removed or replaced")
    os.remove(os.path.join(profile, "fcm-inbox.txt"))
    for name in os.listdir(profile):
        path = os.path.join(profile, name)
        if name.startswith("notifications.db.corrupt-") or stat.S_ISFIFO(os.lstat(path).st_mode):
            os.remove(path)  # the pipe set aside, or still in place when the kill came first
    # A lock file that is a link is refused with status 2, and its target is left alone.
    lock = os.path.join(profile, "profile.lock")
    os.remove(lock)
    os.symlink(outside, lock)
    code, _, err = run([release_bin, "--headless", "--frames", "5", "--profile", profile], timeout=60)
    os.remove(lock)
    if code != 2:
        problems.append("a linked profile.lock was not refused with status 2 (status %s): %s" % (code, err[-200:]))
    with open(outside) as f:
        if f.read() != "not the game's\n":
            problems.append("the lock wrote through its link")
    return problems


def kill_lane(args, lane, runs, release_bin, work):
    """Runs kill -9 rounds on one profile folder; returns a list of result dicts."""
    rng = random.Random(args.seed * 7919 + lane)
    profile = os.path.join(work, "kill-profile-%d" % lane)
    outside = os.path.join(work, "outside-%d.txt" % lane)
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    script = os.path.join(work, "play-%d.script" % lane)
    results = []
    for r in range(runs):
        seed = rng.randrange(1, 2**31)
        before, problem = dump(release_bin, profile)
        if before is None:
            results.append({"seed": seed, "lane": lane, "failed": True, "problem": "before the run: " + problem})
            break
        # Most runs find the folder as the last one left it; from the second on, some find it damaged.
        roll = rng.random() if r > 0 else 1.0
        damage = "read-only" if roll < 0.08 else "special files" if roll < 0.16 else "disk full" if roll < 0.26 \
            else None
        if damage == "read-only":
            problems = read_only_round(release_bin, profile, script)
            results.append({"seed": seed, "lane": lane, "damage": damage, "early": True, "failed": bool(problems),
                            "problem": "; ".join(problems)})
            continue
        if damage == "special files":
            plant_special_files(profile, outside)
        with open(script, "w") as f:
            f.write("\n".join(start_lines(value(before, "level"))) + "\n" + play_script(100, rng))
        cmd = [release_bin, "--headless", "--mute", "--script", script, "--profile", profile, "--seed", str(seed),
               "--ads-fill-rate", "0"]
        if damage == "disk full":
            # No file may grow past a few pages more than the largest it has: every write beyond fails as on a
            # full disk (the signal such a write raises is ignored, so the write itself reports it).
            largest = max([os.path.getsize(os.path.join(profile, n)) for n in os.listdir(profile)
                           if os.path.isfile(os.path.join(profile, n))] + [0])
            limit = largest + rng.choice((0, 4096, 16384))
            cmd = ["sh", "-c", 'trap "" XFSZ; exec prlimit --fsize=%d -- "$@"' % limit, "sh"] + cmd
        delay = rng.uniform(0.05, args.kill_window)
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV)
        # A moment before the kill, what the running game has committed is read: it must survive the kill.
        floor = None
        look = delay * rng.uniform(0.5, 0.95)
        try:
            proc.wait(timeout=look)
            early = True
        except subprocess.TimeoutExpired:
            floor, _ = dump(release_bin, profile)
            try:
                proc.wait(timeout=max(0.0, delay - look))
                early = True
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                early = False
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        after, problem = dump(release_bin, profile)
        problems = [problem] if problem else check_profile(before, after, profile, floor)
        problems += integrity(profile)
        if damage == "special files":
            problems += special_files_problems(profile, outside, release_bin)
        if early and proc.returncode not in (0,) and damage != "disk full":
            problems.append("the play ended by itself with status %s: %s" % (proc.returncode, err.strip()[-300:]))
        if sanitizer_report(err) or (early and proc.returncode not in (0, 1)):
            problems.append("the play crashed (status %s): %s" % (proc.returncode, err.strip()[-300:]))
        result = {"seed": seed, "lane": lane, "delay": delay, "early": early, "damage": damage,
                  "failed": bool(problems), "problem": "; ".join(problems)}
        if problems:
            keep = os.path.join(work, "failures")
            os.makedirs(keep, exist_ok=True)
            kept = os.path.join(keep, "kill-%d-%d.script" % (lane, seed))
            shutil.copy(script, kept)
            result["script"] = kept
            shutil.copytree(profile, os.path.join(keep, "kill-profile-%d-%d" % (lane, seed)), dirs_exist_ok=True,
                            symlinks=True, ignore=lambda d, names: [
                                n for n in names if stat.S_ISFIFO(os.lstat(os.path.join(d, n)).st_mode)])
        results.append(result)
    # After all the kills the profile still plays: a clean start that ends by itself.
    with open(script, "w") as f:
        f.write("wait 4\necho still plays\n")
    code, _, err = run([release_bin, "--headless", "--mute", "--script", script, "--profile", profile], timeout=120)
    if code != 0:
        results.append({"seed": 0, "lane": lane, "failed": True, "problem": "a last start failed: " + err[-300:]})
    return results


def campaign(args, asan_bin):
    """A few calendar days of one player under the sanitizers; returns a result dict with the time it took."""
    seed = random.Random(args.seed).randrange(1, 2**31)
    cmd = [asan_bin, "simulate", "--campaign", "--days", str(args.campaign_days), "--seed", str(seed)]
    started = time.time()
    code, out, err = run(cmd, timeout=args.campaign_timeout)
    report = sanitizer_report(err)
    return {"kind": "campaign", "seed": seed, "cmd": " ".join(cmd), "failed": report or code != 0, "report": report,
            "status": code, "seconds": time.time() - started, "days": args.campaign_days}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("runs", nargs="?", type=int, default=200)
    parser.add_argument("--asan-bin", default=os.path.join(ROOT, "build-asan", "bannerfall"))
    parser.add_argument("--release-bin", default=os.path.join(ROOT, "build", "bannerfall"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--kill-window", type=float, default=10.0, help="latest kill, seconds after the start")
    parser.add_argument("--only", choices=("battles", "kill", "campaign"), default=None)
    parser.add_argument("--campaign-days", type=int, default=3, help="calendar days of the sanitizer campaign")
    parser.add_argument("--campaign-timeout", type=float, default=1800.0, help="seconds the campaign may take")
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
    campaigns = []
    if args.only in (None, "campaign"):
        campaigns.append(campaign(args, args.asan_bin))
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
            print("    (%d random scripts failed at a click on a hidden button)" % stopped)
    if args.only in (None, "campaign"):
        for r in campaigns:
            row("campaign, %d days (asan)" % r["days"], [r], int(r["report"]))
            print("    (took %.0f s)" % r["seconds"])
    if args.only in (None, "kill"):
        row("kill -9 during play", kills)
        for damage in ("disk full", "read-only", "special files"):
            row("  after: " + damage, [r for r in kills if r.get("damage") == damage])
        early = sum(1 for r in kills if r.get("early") and r.get("damage") != "read-only")
        if early:
            print("    (%d plays ended before their kill)" % early)
    print("took %.0f s" % (time.time() - started))

    failures = [r for r in battles + campaigns + kills if r["failed"]]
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
