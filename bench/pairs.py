#!/usr/bin/env python3
"""Runs two commands in pairs and records their wall times.

    pairs.py [--runs N] [--warmup N] [--ignore-failure] --export-json FILE
             NAME PREPARE COMMAND NAME PREPARE COMMAND

Each round runs both commands, one right after the other, each after its own
PREPARE (a shell command, untimed; "true" for none); the order swaps from
round to round, so that neither always runs on the heels of the other. On a
shared machine whatever slows one run of a round slows its partner as well,
which a run of all of one and then all of the other does not give. COMMAND is
split into words as a shell would (no shell runs it) and its output is
thrown away. The warm-up rounds are not recorded.

FILE gets, for each command in the order given, its name and the wall times
in seconds, as hyperfine exports them: {"results": [{"command", "times"}, ...]}.
(Peak memory is measured apart: a child started from here counts this
program's own size in its ru_maxrss until it execs.)
A command that fails stops the run unless --ignore-failure is given.
"""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
import time


def fail(text):
    sys.exit(f"pairs.py: {text}")


def prepare(command):
    if subprocess.run(["bash", "-c", command]).returncode != 0:
        fail(f"the preparation {command!r} failed")


def run_once(words, ignore_failure):
    """Wall time in seconds of one run."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        try:
            child = subprocess.Popen(words, stdin=subprocess.DEVNULL, stdout=null, stderr=null)
        except OSError as error:
            fail(f"{words[0]} cannot be started: {error}")
        _, status = os.waitpid(child.pid, 0)
        elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0 and not ignore_failure:
        fail(f"{shlex.join(words)} failed with exit code {code}")
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--ignore-failure", action="store_true")
    parser.add_argument("--export-json", required=True)
    parser.add_argument("cases", nargs=6, metavar="NAME PREPARE COMMAND")
    options = parser.parse_args()
    if options.runs < 1 or options.warmup < 0:
        fail("--runs must be at least 1 and --warmup not negative")

    cases = []
    for i in (0, 3):
        name, setup, command = options.cases[i : i + 3]
        words = shlex.split(command)
        if not words:
            fail(f"the command of {name!r} is empty")
        cases.append({"command": name, "prepare": setup, "words": words, "times": []})

    for round_number in range(options.warmup + options.runs):
        order = cases if round_number % 2 == 0 else cases[::-1]
        for case in order:
            prepare(case["prepare"])
            elapsed = run_once(case["words"], options.ignore_failure)
            if round_number >= options.warmup:
                case["times"].append(elapsed)

    results = [{key: case[key] for key in ("command", "times")} for case in cases]
    with open(options.export_json, "w", encoding="utf-8") as f:
        json.dump({"results": results}, f, indent=1)
    for case in results:
        times = case["times"]
        print(f"{case['command']}: median {statistics.median(times) * 1e3:.1f} ms, "
              f"{min(times) * 1e3:.1f} - {max(times) * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
