#!/usr/bin/env python3
"""Kills the game at random moments around the car's send and the new-car reveal, through the
driver on a pipe, and checks after every relaunch that no car was lost and none counted twice.

    reveal_kill_campaign.py BUILD/voltmerge [--kills N] [--seed S] [--gamedata FILE]

Each round waits for a full car, then ends the run (a driver `kill`, sometimes after a pause
that saved the store) at a random moment: while the full car waits, just after the send, on
the claim panel, in the iris or the room while the claimed car drives onto its shelf, or back
in play after OK. After the relaunch, with the store as the game left it:

  * every car level whose first car was counted has its car on a shelf or owed as a reveal,
    and no more than that (shelf places + reveal owed == car levels begun);
  * the cars counted are exactly the sends made on a full car (a car is counted once, when
    it is sent, and a kill never brings a sent car back to be filled and counted again).

Exit status 0 when every check held, 1 with the first broken one.
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "gamedata.json")


class Game:
    def __init__(self, binary, data_dir):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.send("dump")
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the game ended before its dump")
            if line.startswith("{"):
                return json.loads(line)

    def close(self):
        self.send("quit")
        self.proc.stdin.close()
        self.proc.wait(timeout=60)


def seed_store(data_dir, keys):
    """A store as an earlier run left it (the game's own file format), in a fresh folder."""
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
    db.executescript(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
        " value INTEGER NOT NULL CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
        " WITHOUT ROWID; PRAGMA application_id = 1447907398; PRAGMA user_version = 1;")
    db.executemany("INSERT INTO prefs VALUES (?, 'int', ?)", keys.items())
    db.commit()
    db.close()


def strong_board():
    """Past the lessons, four athletes of level 6 on the first line."""
    keys = {"Tutorial": 1, "Generator_Line_0": 1}
    for seat in range(4):
        keys[f"Generator_0_{seat}_Exists"] = 1
        keys[f"Generator_0_{seat}_Level"] = 6
    return keys


def pref(d, key):
    entry = d["prefs"].get(key)
    return entry["int"] if entry else 0


def counted(d, quotas):
    """Cars counted so far by the store: every car of the car levels done, and this one's."""
    level = pref(d, "CarLevel")
    return sum(quotas[:level]) + pref(d, "CarLevelCount")


def check(d, quotas, sends, where):
    level, count = pref(d, "CarLevel"), pref(d, "CarLevelCount")
    begun = level + (1 if count > 0 else 0)
    on_shelves = sum(s["pos"] for s in d["collection"]["shelves"])
    owed = 1 if pref(d, "PendingNewCar") > 0 else 0
    if on_shelves + owed != begun:
        return f"{where}: {begun} car levels begun, but {on_shelves} cars on shelves and {owed} owed"
    if counted(d, quotas) != sends:
        return f"{where}: {counted(d, quotas)} cars counted for {sends} sends"
    return None


def wait_until(game, test, step=1.0, limit=120.0):
    waited = 0.0
    while True:
        d = game.dump()
        if test(d) or waited >= limit:
            return d
        game.send(f"wait {step}")
        waited += step


def full_in_play(d):
    return d["screen"] == "game" and d["charger"]["endCharging"] and d["device"]["charge"] == d["device"]["capacity"]


def settle(game):
    """Whatever the relaunch offers (a claim panel, the room) is seen through to play."""
    d = wait_until(game, lambda d: d["screen"] in ("game", "claim", "collection"), limit=10)
    if d["screen"] == "claim":
        game.send("click ClaimButton", "wait 8", "click OKButton", "wait 3")
    elif d["screen"] == "collection":
        game.send("wait 8", "click OKButton", "wait 3")
    return wait_until(game, lambda d: d["screen"] == "game", limit=10)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=300)
    ap.add_argument("--seed", type=int, default=18)
    ap.add_argument("--gamedata", default=CONFIG, help="the configuration the binary was built with")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    quotas = [dev["CarLevelUpgradeCount"] for dev in json.load(open(args.gamedata))["Devices"]]

    with tempfile.TemporaryDirectory(prefix="voltmerge-kills-") as tmp:
        data = os.path.join(tmp, "data")
        game = None
        sends, kills, games, moments = 0, 0, 0, {}
        failure = None
        d = None
        while kills < args.kills and failure is None:
            # A new game at the start, and once the last car level is near (past it nothing
            # is counted any more).
            if d is None or pref(d, "CarLevel") >= len(quotas) - 1:
                if game:
                    game.close()
                seed_store(data, strong_board())
                game = Game(args.binary, data)
                game.send("wait 2")
                sends, games = 0, games + 1
            d = wait_until(game, full_in_play, limit=120)
            if not full_in_play(d):
                failure = f"round {kills}: no full car after two minutes ({d['screen']}, {d['device']})"
                break
            first_of_level = pref(d, "CarLevelCount") == 0
            moment = rng.choice(["waiting", "sent", "claim panel", "claimed", "back in play"])
            if moment != "waiting":
                game.send("press-object ChargeControl", "release-object ChargeControl")
                sends += 1
            if moment == "waiting":
                game.send(f"wait {rng.uniform(0, 3):.2f}")
            elif moment == "sent" or not first_of_level:
                game.send(f"wait {rng.uniform(0, 3):.2f}")
            elif moment == "claim panel":
                game.send("wait 2.5", f"wait {rng.uniform(0, 2):.2f}")
            elif moment == "claimed":
                game.send("wait 2.5", "click ClaimButton", f"wait {rng.uniform(0, 7):.2f}")
            else:
                game.send("wait 2.5", "click ClaimButton", "wait 8", "click OKButton", f"wait {rng.uniform(0, 3):.2f}")
            if rng.random() < 0.3:
                game.send("pause", "resume")
            game.send("kill", "frames 2")
            kills += 1
            moments[moment] = moments.get(moment, 0) + 1
            failure = check(game.dump(), quotas, sends, f"kill {kills} ({moment})")
            if failure is None:
                d = settle(game)
                failure = check(d, quotas, sends, f"after kill {kills} ({moment}), back in play")
        last = game.dump()
        game.close()

    print(f"{kills} kills ({', '.join(f'{n} {m}' for m, n in sorted(moments.items()))}) over {games} games; "
          f"the last at car level {pref(last, 'CarLevel')} with {sends} cars sent, "
          f"{sum(s['pos'] for s in last['collection']['shelves'])} on shelves")
    if failure:
        print("FAILED: " + failure)
        return 1
    print("every car counted once, none lost")
    return 0


if __name__ == "__main__":
    sys.exit(main())
