#!/usr/bin/env python3
"""Prints the benchmark table from the results of one scripts/bench.sh run.

    report.py CASES.tsv OUT.md [TITLE]

CASES.tsv has one case a line, tab-separated:
    label  ours  baseline  target  ours-memory  baseline-memory  [memory-target]
where ours and baseline name a figure:
    hf:FILE.json:INDEX   the command INDEX of a hyperfine export (or of one
                         joined by merge-rounds.py or written by trv-bench-issue)
    gb:FILE.json:NAME    the repetitions of the Google Benchmark NAME
target is "<=1.5", "<1.1" (ratio of the medians, ours over baseline) or "-",
and a memory field names a file holding a peak RSS in KiB (GNU time's %M)
or is "-". memory-target, when given and not "-", is a target such as
"<=1.1" for the ratio of the peak memories as well; a case meets its targets
when it meets both. The table, under TITLE (when, where), goes to standard output and
to OUT.md.
"""
import json
import statistics
import sys


def fail(text):
    sys.exit(f"report.py: {text}")


_loaded = {}


def load(path):
    if path not in _loaded:
        try:
            with open(path, encoding="utf-8") as f:
                _loaded[path] = json.load(f)
        except (OSError, ValueError) as error:
            fail(f"{path} cannot be read: {error}")
    return _loaded[path]


def samples(reference):
    """The figure's samples in seconds."""
    kind, path, key = reference.split(":", 2)
    if kind == "hf":
        results = load(path)["results"]
        return list(results[int(key)]["times"])
    if kind == "gb":
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
        runs = [
            b
            for b in load(path)["benchmarks"]
            if b.get("run_name", b["name"]).rsplit("/real_time", 1)[0] == key
            and b.get("run_type", "iteration") == "iteration"
        ]
        for run in runs:
            if run.get("error_occurred"):
                fail(f"{key} failed: {run.get('error_message', 'no reason given')}")
        if not runs:
            fail(f"{path} holds no benchmark {key}")
        return [r["real_time"] * scale[r["time_unit"]] for r in runs]
    fail(f"unknown figure {reference}")


def duration(seconds):
    if seconds >= 1:
        return f"{seconds:.2f} s"
    if seconds >= 0.01:
        return f"{seconds * 1e3:.0f} ms"
    return f"{seconds * 1e3:.2f} ms"


def memory(path):
    if path == "-":
        return None
    try:
        with open(path, encoding="utf-8") as f:
            return int(f.read().split()[-1])
    except (OSError, ValueError, IndexError) as error:
        fail(f"{path} holds no peak memory: {error}")


def mebibytes(kib):
    return "-" if kib is None else f"{kib / 1024:.0f} MiB"


def reached(ratio, target):
    limit = float(target.lstrip("<="))
    return ratio <= limit if target.startswith("<=") else ratio < limit


def main():
    if len(sys.argv) not in (3, 4):
        fail("usage: report.py CASES.tsv OUT.md [TITLE]")
    header = [
        "case",
        "ours (median)",
        "baseline (median)",
        "ratio",
        "ours min-max",
        "peak RSS ours / baseline",
        "RSS ratio",
        "target",
        "met",
    ]
    rows = []
    with open(sys.argv[1], encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 6:
                fields.append("-")
            label, ours_ref, base_ref, target, ours_mem, base_mem, mem_target = fields
            ours = samples(ours_ref)
            base = samples(base_ref)
            ours_median = statistics.median(ours)
            base_median = statistics.median(base)
            ratio = ours_median / base_median
            met = "-"
            if target != "-":
                met = "yes" if reached(ratio, target) else "no"
                target = target.replace("<=", "≤") + "×"
            om, bm = memory(ours_mem), memory(base_mem)
            memory_ratio = None if om is None or bm is None else om / bm
            if mem_target != "-" and memory_ratio is not None:
                memory_met = reached(memory_ratio, mem_target)
                met = "yes" if met != "no" and memory_met else "no"
                memory_text = mem_target.replace("<=", "≤") + "×"
                target = memory_text if target == "-" else f"{target}, RSS {memory_text}"
            rows.append(
                [
                    label,
                    duration(ours_median),
                    duration(base_median),
                    f"{ratio:.2f}×",
                    f"{duration(min(ours))} – {duration(max(ours))}",
                    "-" if om is None else f"{mebibytes(om)} / {mebibytes(bm)}",
                    "-" if memory_ratio is None else f"{memory_ratio:.2f}×",
                    target,
                    met,
                ]
            )
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]

    def render(row):
        return "| " + " | ".join(cell.ljust(w) for cell, w in zip(row, widths)) + " |"

    lines = [render(header), "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
    lines += [render(r) for r in rows]
    table = "\n".join(lines) + "\n"
    if len(sys.argv) == 4:
        table = sys.argv[3] + "\n\n" + table
    sys.stdout.write(table)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(table)


if __name__ == "__main__":
    main()
