#!/usr/bin/env python3
"""Gathers the benchmarks' JSON lines into one table (and, with --json FILE, one JSON list)."""
import json
import sys


def main():
    args = sys.argv[1:]
    json_out = None
    if args[:1] == ["--json"]:
        json_out = args[1]
        args = args[2:]
    figures = []
    for path in args:
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                line = line.strip()
                if line.startswith("{"):
                    figures.append(json.loads(line))

    def cell(value, digits=2):
        return "" if value is None else f"{value:.{digits}f}"

    header = ("figure", "median ms", "min ms", "max ms", "aim ms", "peer", "ratio", "peak MB")
    rows = [header]
    for f in figures:
        rows.append((f["name"], cell(f.get("median_ms")), cell(f.get("min_ms")), cell(f.get("max_ms")),
                     cell(f.get("aim_ms"), 1), f.get("peer", ""), cell(f.get("ratio")),
                     cell(f.get("peak_rss_mb"), 1)))
    widths = [max(len(row[i]) for row in rows) for i in range(len(header))]
    for n, row in enumerate(rows):
        print("  ".join(row[i].ljust(widths[i]) if i in (0, 5) else row[i].rjust(widths[i])
                        for i in range(len(header))).rstrip())
        if n == 0:
            print("  ".join("-" * w for w in widths))
    missed = [f["name"] for f in figures
              if f.get("aim_ms") is not None and f.get("median_ms", 0) > f["aim_ms"]]
    if missed:
        print("\nAbove their aim: " + "; ".join(missed))
    if json_out:
        with open(json_out, "w", encoding="utf-8") as out:
            json.dump(figures, out, ensure_ascii=False, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
