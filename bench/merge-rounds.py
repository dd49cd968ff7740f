#!/usr/bin/env python3
"""Joins the hyperfine exports of several rounds of one case into one export.

    merge-rounds.py OUT.json NAME... -- ROUND.json...

Each round measured the same commands, named NAME..., in its own order (the
rounds take turns, so that neither command always runs on the heels of the
other). OUT.json gets one result per NAME, in the order given, with the wall
times of every round: {"results": [{"command", "times"}, ...]}.
"""
import json
import sys


def fail(text):
    sys.exit(f"merge-rounds.py: {text}")


def main():
    if "--" not in sys.argv[2:]:
        fail("usage: merge-rounds.py OUT.json NAME... -- ROUND.json...")
    split = sys.argv.index("--")
    out, names, rounds = sys.argv[1], sys.argv[2:split], sys.argv[split + 1 :]
    if not names or not rounds:
        fail("usage: merge-rounds.py OUT.json NAME... -- ROUND.json...")
    times = {name: [] for name in names}
    for path in rounds:
        try:
            with open(path, encoding="utf-8") as f:
                results = json.load(f)["results"]
        except (OSError, ValueError, KeyError) as error:
            fail(f"{path} is no hyperfine export: {error}")
        for result in results:
            if result["command"] not in times:
                fail(f"{path} measured {result['command']!r}, which is not one of {names}")
            times[result["command"]].extend(result["times"])
    for name, samples in times.items():
        if not samples:
            fail(f"no round measured {name!r}")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"results": [{"command": n, "times": times[n]} for n in names]}, f, indent=1)


if __name__ == "__main__":
    main()
