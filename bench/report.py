#!/usr/bin/env python3
"""Turns the outputs of one bench/run into one table of figures and goal ratios.

Usage: report.py RESULTS_DIR [--markdown]

RESULTS_DIR holds samples.json and drag.json (Google Benchmark JSON, with
repetitions), memory.json (bench_memory's line) and, when massif ran,
massif/<point>.massif snapshots. Times are CPU times, the fastest of the
repetitions: the work is the same in every repetition, and what else the
machine runs can only slow one down (the medians are kept in summary.json).
Writes RESULTS_DIR/summary.json for plot.py.
"""

import json
import os
import re
import sys

GOALS = {
    "load": 1.0,        # engine loading / QSvgRenderer loading
    "load_first": 1.0,  # the same for the first item of a type (labels laid out)
    "paint_svg": 1.0,   # painting / QSvgRenderer rendering
    "paint_path": 1.5,  # painting / direct QPainterPath painting
    "drag_paint": 0.25,  # one drag step / one paint
    "growth": 1.5,      # drag cost per definition at 100,000 / at 1,000
}

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def fastest(path):
    """name -> {"time": seconds, "median": seconds, counters...}."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred") or "cpu_time" not in b:
            continue
        name = b.get("run_name", b["name"])
        seconds = b["cpu_time"] * UNIT[b.get("time_unit", "ns")]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median" and name in out:
                out[name]["median"] = seconds
            continue
        entry = {k: v for k, v in b.items() if isinstance(v, (int, float)) and not isinstance(v, bool)}
        entry["time"] = seconds
        if name not in out or seconds < out[name]["time"]:
            entry["median"] = out.get(name, {}).get("median", seconds)
            out[name] = entry
    return out


def massif_heap(path):
    with open(path) as f:
        text = f.read()
    heap = int(re.search(r"mem_heap_B=(\d+)", text).group(1))
    extra = int(re.search(r"mem_heap_extra_B=(\d+)", text).group(1))
    return heap, extra


def ratio(a, b):
    return a / b if a is not None and b else None


def mark(value, goal):
    if value is None:
        return "-"
    return "%.2f%s" % (value, "" if value <= goal else "!")


def fmt_us(seconds):
    return "-" if seconds is None else "%.1f" % (seconds * 1e6)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    markdown = "--markdown" in sys.argv[2:]
    samples = fastest(os.path.join(folder, "samples.json"))
    drag = fastest(os.path.join(folder, "drag.json"))

    # In the collection's order, which is the order of registration.
    types = sorted((name.partition("/")[2] for name in samples if name.startswith("Load/")),
                   key=lambda typ: samples["Load/" + typ].get("family_index", 0))

    def t(kind, typ):
        e = samples.get("%s/%s" % (kind, typ))
        return e["time"] if e else None

    rows = []
    summary = {"types": {}, "growth": {}, "goals": GOALS}
    worst = {k: None for k in GOALS}

    def keep(goal, value):
        if value is not None and (worst[goal] is None or value > worst[goal]):
            worst[goal] = value

    for typ in types:
        drags = {n.split("/", 2)[2]: e["time"] for n, e in samples.items() if n.startswith("Drag/%s/" % typ)}
        worst_drag = max(drags.values()) if drags else None
        paint = t("Paint", typ)
        r = {
            "load": ratio(t("Load", typ), t("SvgLoad", typ)),
            "load_first": ratio(t("LoadFirst", typ), t("SvgLoad", typ)),
            "paint_svg": ratio(paint, t("SvgRender", typ)),
            "paint_path": ratio(paint, t("PathPaint", typ)),
            "drag_paint": ratio(worst_drag, paint),
        }
        for goal, value in r.items():
            keep(goal, value)
        diff = samples.get("Paint/%s" % typ, {})
        summary["types"][typ] = {
            "load": t("Load", typ), "load_first": t("LoadFirst", typ), "item_load": t("ItemLoad", typ), "svg_load": t("SvgLoad", typ),
            "evaluate": t("Evaluate", typ), "drag": drags, "paint": paint,
            "svg_render": t("SvgRender", typ), "path_paint": t("PathPaint", typ),
            "contains": t("Contains", typ), "json": t("Json", typ), "ratios": r,
            "svg_diff": diff.get("svg_diff"), "path_diff": diff.get("path_diff"),
        }
        rows.append([typ, fmt_us(t("Load", typ)), fmt_us(t("LoadFirst", typ)), fmt_us(t("SvgLoad", typ)),
                     mark(r["load"], GOALS["load"]),
                     fmt_us(t("Evaluate", typ)), fmt_us(worst_drag), fmt_us(paint), fmt_us(t("SvgRender", typ)),
                     fmt_us(t("PathPaint", typ)), mark(r["paint_svg"], GOALS["paint_svg"]),
                     mark(r["paint_path"], GOALS["paint_path"]), mark(r["drag_paint"], GOALS["drag_paint"]),
                     "-" if t("Contains", typ) is None else "%.0f" % (t("Contains", typ) * 1e9),
                     fmt_us(t("Json", typ))])

    header = ["type", "load", "first load", "svg load", "load/svg", "evaluate", "drag (max)", "paint", "svg render",
              "path paint", "paint/svg", "paint/path", "drag/paint", "contains ns", "json"]

    sizes = sorted({int(n.split("/")[1]) for n in drag if re.match(r"^\w+/\d+$", n)})
    growth_rows = []
    for n in sizes:
        per = {}
        for kind in ("DragStep", "Evaluate", "Load"):
            e = drag.get("%s/%d" % (kind, n))
            per[kind] = e["time"] / n if e else None
        summary["growth"][str(n)] = {
            "drag": drag.get("DragStep/%d" % n, {}).get("time"), "per_definition": per}
        growth_rows.append(["N = {:,}".format(n), fmt_us(drag.get("DragStep/%d" % n, {}).get("time")),
                            "-" if per["DragStep"] is None else "%.1f" % (per["DragStep"] * 1e9),
                            "-" if per["Evaluate"] is None else "%.1f" % (per["Evaluate"] * 1e9),
                            "-" if per["Load"] is None else "%.0f" % (per["Load"] * 1e9)])
    base = summary["growth"].get("1000", {}).get("per_definition", {}).get("DragStep")
    top = summary["growth"].get("100000", {}).get("per_definition", {}).get("DragStep")
    growth = ratio(top, base)
    worst["growth"] = growth
    growth_header = ["chain", "drag step", "drag ns/def", "evaluate ns/def", "load ns/def"]

    memory = {}
    memory_path = os.path.join(folder, "memory.json")
    if os.path.exists(memory_path):
        with open(memory_path) as f:
            memory["in_process"] = json.loads(f.read().strip().splitlines()[-1])
    snapshots = os.path.join(folder, "massif")
    if os.path.exists(os.path.join(snapshots, "load-after.massif")):
        before = massif_heap(os.path.join(snapshots, "load-before.massif"))
        after = massif_heap(os.path.join(snapshots, "load-after.massif"))
        n = memory.get("in_process", {}).get("definitions", 100000)
        massif = {"bytes_per_definition": (after[0] - before[0]) / n,
                  "admin_bytes_per_definition": (after[1] - before[1]) / n, "drag_growth": {}}
        for name in sorted(os.listdir(snapshots)):
            m = re.match(r"drag-(.+)-before\.massif$", name)
            if not m:
                continue
            a = massif_heap(os.path.join(snapshots, name))
            b = massif_heap(os.path.join(snapshots, "drag-%s-after.massif" % m.group(1)))
            massif["drag_growth"][m.group(1)] = b[0] - a[0]
        memory["massif"] = massif
    summary["memory"] = memory
    summary["worst"] = worst
    with open(os.path.join(folder, "summary.json"), "w") as f:
        json.dump(summary, f, indent=1)

    print_table(header, rows, markdown, "Per type (times in us unless marked; ratio! misses its goal)")
    print_table(growth_header, growth_rows, markdown, "Growth (generated chains)")
    print()
    lines = []
    for goal, label in (("load", "loading / QSvgRenderer loading"),
                        ("load_first", "first load of a type / QSvgRenderer loading"), ("paint_svg", "painting / QSvgRenderer rendering"),
                        ("paint_path", "painting / direct QPainterPath painting"),
                        ("drag_paint", "drag step / paint (worst control point)"),
                        ("growth", "drag cost per definition, N = 100,000 / N = 1,000")):
        v = worst[goal]
        state = "-" if v is None else ("met" if v <= GOALS[goal] else "MISSED")
        count = ""
        if goal != "growth":
            values = [s["ratios"][goal] for s in summary["types"].values() if s["ratios"][goal] is not None]
            count = "  (%d of %d types within)" % (sum(1 for x in values if x <= GOALS[goal]), len(values))
        lines.append("%-52s worst %s  goal <= %.2f  %s%s" % (label, "-" if v is None else "%.2f" % v, GOALS[goal],
                                                            state, count))
    m = memory.get("massif")
    ip = memory.get("in_process", {})
    if m:
        changed = {k: v for k, v in m["drag_growth"].items() if v}
        growth_text = ("0 bytes on each of %d items (the chain of 1,000 and every sample type)" % len(m["drag_growth"])
                       if not changed else ", ".join("%s %+d" % (k, v) for k, v in sorted(changed.items())))
        lines.append("memory (massif): %.0f bytes per definition at N = %s (+%.0f allocator overhead); heap change "
                     "across %s drag steps: %s" % (m["bytes_per_definition"], "{:,}".format(ip.get("definitions", 0)),
                                                   m["admin_bytes_per_definition"], "{:,}".format(
                                                       int(ip.get("steps", 0))), growth_text))
    if ip.get("bytes_per_definition"):
        # The allocator's own count moves with its free-chunk caches; the
        # growth figure is massif's.
        lines.append("memory (in process, mallinfo2): %.0f bytes per definition in use, allocator overhead included"
                     % ip["bytes_per_definition"])
    for line in lines:
        print(("- " if markdown else "") + line)


def print_table(header, rows, markdown, title):
    print()
    print(("**%s**" % title) if markdown else title)
    if markdown:
        print()
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for r in rows:
            print("| " + " | ".join(r) + " |")
        return
    widths = [max(len(str(x)) for x in col) for col in zip(header, *rows)]
    line = "  ".join(h.rjust(w) if i else h.ljust(w) for i, (h, w) in enumerate(zip(header, widths)))
    print(line)
    print("-" * len(line))
    for r in rows:
        print("  ".join(str(x).rjust(w) if i else str(x).ljust(w) for i, (x, w) in enumerate(zip(r, widths))))


if __name__ == "__main__":
    main()
