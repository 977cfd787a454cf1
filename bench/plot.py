#!/usr/bin/env python3
"""Plots cost per definition against template size from bench/run's summary.

Usage: plot.py SUMMARY_JSON OUTPUT_PNG   (needs matplotlib)

One line per operation (drag step, full evaluation, loading), nanoseconds
per definition against N on logarithmic axes; the band up to 1.5 times the
drag cost at N = 1,000 (dashed) is the linear-growth goal.
"""

import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        summary = json.load(f)
    growth = summary["growth"]
    sizes = sorted(int(n) for n in growth)
    fig, ax = plt.subplots(figsize=(7, 4.2), dpi=110)
    for key, label, style in (("DragStep", "drag step", "o-"), ("Evaluate", "full evaluation", "s-"),
                              ("Load", "loading (engine + first evaluation)", "^-")):
        points = [(n, growth[str(n)]["per_definition"].get(key)) for n in sizes]
        points = [(n, v * 1e9) for n, v in points if v]
        if points:
            ax.plot([p[0] for p in points], [p[1] for p in points], style, label=label)
    base = growth.get("1000", {}).get("per_definition", {}).get("DragStep")
    if base:
        ax.axhline(base * 1.5e9, color="tab:blue", linestyle="--", linewidth=1,
                   label="drag goal: 1.5 x its cost at N = 1,000")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("definitions in the template (N)")
    ax.set_ylabel("ns per definition")
    ax.set_title("Cost per definition against template size")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(sys.argv[2])


if __name__ == "__main__":
    main()
