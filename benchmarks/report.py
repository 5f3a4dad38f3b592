#!/usr/bin/env python3
"""Gathers the benchmarks' figures into one table.

    report.py [--json OUT] [--readme README.md] LINES...   figures from the benchmarks' JSON lines
    report.py --figures FIGURES.json --readme README.md    figures a run saved with --json

--json writes the figures as one JSON list; --readme replaces the part of README.md between
its "figures" markers with the table and each aim's standing, so that the document shows only
figures the code measured.
"""
import json
import re
import sys

BEGIN = "<!-- figures: written by benchmarks/report.py from a run of ./bench -->"
END = "<!-- end of figures -->"


def cell(value, digits=2):
    return "" if value is None else f"{value:.{digits}f}"


def table(figures):
    header = ("figure", "median ms", "min ms", "max ms", "aim ms", "peer", "ratio", "peak MB")
    rows = [header]
    for f in figures:
        rows.append((f["name"], cell(f.get("median_ms")), cell(f.get("min_ms")), cell(f.get("max_ms")),
                     cell(f.get("aim_ms"), 1), f.get("peer", ""), cell(f.get("ratio")),
                     cell(f.get("peak_rss_mb"), 1)))
    widths = [max(len(row[i]) for row in rows) for i in range(len(header))]
    lines = []
    for n, row in enumerate(rows):
        lines.append("  ".join(row[i].ljust(widths[i]) if i in (0, 5) else row[i].rjust(widths[i])
                               for i in range(len(header))).rstrip())
        if n == 0:
            lines.append("  ".join("-" * w for w in widths))
    return lines


def above_aim(figures):
    return [f["name"] for f in figures
            if f.get("aim_ms") is not None and f.get("median_ms", 0) > f["aim_ms"]]


def standings(figures):
    """One line per figure that has an aim or a peer: where its median stands."""
    lines = []
    for f in figures:
        if f.get("aim_ms") is None and f.get("ratio") is None:
            continue
        parts = [f"median {f['median_ms']:.2f} ms"]
        if f.get("aim_ms") is not None:
            verdict = "within" if f["median_ms"] <= f["aim_ms"] else "ABOVE"
            parts.append(f"{verdict} its aim of {f['aim_ms']:.1f} ms")
        if f.get("ratio") is not None:
            parts.append(f"{f['ratio']:.2f} times {f['peer']}")
        lines.append(f"- {f['name']}: " + ", ".join(parts) + ".")
    return lines


def write_readme(path, figures):
    with open(path, encoding="utf-8") as readme:
        text = readme.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"{path} has no figures markers")
    block = [BEGIN, "", "```", *table(figures), "```", "", "Each figure with an aim or a peer:", "",
             *standings(figures), "", END]
    pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
    with open(path, "w", encoding="utf-8") as readme:
        readme.write(pattern.sub(lambda _: "\n".join(block), text, count=1))


def main():
    args = sys.argv[1:]
    options = {}
    while args[:1] and args[0] in ("--json", "--readme", "--figures"):
        options[args[0]] = args[1]
        args = args[2:]
    if "--figures" in options:
        with open(options["--figures"], encoding="utf-8") as saved:
            figures = json.load(saved)
    else:
        figures = []
        for path in args:
            with open(path, encoding="utf-8") as lines:
                parsed = [json.loads(line) for line in lines if line.strip().startswith("{")]
                figures += [f for f in parsed if "name" in f]

    print("\n".join(table(figures)))
    missed = above_aim(figures)
    if missed:
        print("\nAbove their aim: " + "; ".join(missed))
    if "--json" in options:
        with open(options["--json"], "w", encoding="utf-8") as out:
            json.dump(figures, out, ensure_ascii=False, indent=1)
            out.write("\n")
    if "--readme" in options:
        write_readme(options["--readme"], figures)


if __name__ == "__main__":
    main()
