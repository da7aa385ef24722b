#!/usr/bin/env python3
"""Writes the episode levels: level prefabs, timelines, hint swords, backgrounds, tutorial
overlays, animation references, the level table, the catalogue fragment and the tip texts.

The levels are listed in tools/level_list.py, built from the pieces in tools/levels/ (objects,
timeline, scenery; sim is the designer's simulation). Run it from the repository root:

    python3 tools/make_levels.py              # write the content
    python3 tools/make_levels.py --out DIR    # write it under DIR instead of content/
    python3 tools/make_levels.py --sim [N..]  # also print where the hint sword and straight
                                              # sticks reach, level by level

The simulation is a designer's aid only; the game is the judge: measure every level with
`inkblade level-report --levels N` and `inkblade play-level --level N --stroke hint`.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levels.objects import KINDS, count_targets, floor, fmt_rise, lift_controller, r4, star, \
    strip_sim, sword  # noqa: E402
from levels.scenery import background, finger_controller, pulse_controller, tutorial_draw, \
    tutorial_fail  # noqa: E402
from levels.design import idle_reached  # noqa: E402
from levels.sim import check_sword, simulate, stick  # noqa: E402
from levels.timeline import MOTIONS  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    from level_list import LEVELS, TEXTS, BACKGROUNDS
    global ROOT
    args = sys.argv[1:]
    if "--out" in args:
        ROOT = args[args.index("--out") + 1]
        del args[args.index("--out"):args.index("--out") + 2]
    do_sim = "--sim" in args
    only = [int(a) for a in args if a.isdigit()]
    addresses = {
        "Tutorial_DrawThroughHand": "levels/tutorials/tutorial_draw.json",
        "Tutorial_FailTips": "levels/tutorials/tutorial_fail.json",
        "Anim_TutorialFinger": "levels/anim/tutorial_finger.controller.json",
        "Anim_TutorialPulse": "levels/anim/tutorial_pulse.controller.json",
    }
    for name, args in BACKGROUNDS.items():
        fname = "backgrounds/%s.json" % name.lower()
        write(fname, background(name, *args[:4], extras=args[4] if len(args) > 4 else ()))
        addresses[name] = fname
    write("levels/tutorials/tutorial_draw.json", tutorial_draw())
    write("levels/tutorials/tutorial_fail.json", tutorial_fail())
    write("levels/anim/tutorial_finger.controller.json", finger_controller())
    write("levels/anim/tutorial_pulse.controller.json", pulse_controller())
    for ref, (anim, _) in MOTIONS.items():
        write("levels/refs/%s.json" % ref, {"name": ref, "skeletonData": "Skeleton_Character",
                                             "animationName": anim})
        addresses[ref] = "levels/refs/%s.json" % ref
    rises = set()
    records = []
    for i, lv in enumerate(LEVELS):
        ep = i // 10
        n = "%02d" % (i % 10 + 1)
        folder = "levels/episode%d" % (ep + 1)
        prefab_name = "Level_E%d_%s" % (ep + 1, n)
        objects = lv["objects"]
        # The idle motion is drawn at random each run: nothing a sword could touch during it.
        reached = idle_reached(lv)
        if reached:
            raise SystemExit("level %d: %s within a sword's reach during the idle clip"
                             % (i + 1, ", ".join(reached)))
        for k, (x, y) in enumerate(lv["stars"]):
            objects.append(star("STAR_%d" % (k + 1), x, y))

        def find_rises(nd):
            s = nd.get("_sim")
            if s and s["kind"] == "lift":
                rises.add(s["rise"])
            for c in nd.get("children", []):
                find_rises(c)

        for o in objects:
            find_rises(o)
        prefab = {"name": prefab_name, "children": [floor()] + [strip_sim(o) for o in objects]}
        write("%s/level_%s.json" % (folder, n), prefab)
        run = lv["run"]
        tracks = run.tracks()
        for e in lv.get("enemies", []):
            tracks += e.tracks()
        write("%s/timeline_%s.json" % (folder, n), {"duration": r4(run.t), "tracks": tracks})
        key = "sword_e%d_%s" % (ep + 1, n)
        check_sword(lv["sword"], key)
        write("levels/swords/%s.prefab.json" % key, sword(key, lv["sword"]))
        addresses[prefab_name] = "%s/level_%s.json" % (folder, n)
        addresses["Timeline_E%d_%s" % (ep + 1, n)] = "%s/timeline_%s.json" % (folder, n)
        found = count_targets(objects)
        counts = [found.get(k, 0) for k in KINDS]
        while counts and counts[-1] == 0:
            counts.pop()
        rec = {"levelPrefab": prefab_name, "timeline": "Timeline_E%d_%s" % (ep + 1, n),
               "hintKey": key, "bg": lv["bg"], "episodeIdx": ep, "targetObjCount": counts,
               "tips": lv["tips"]}
        for f in ("tutorial", "tutorial_fail"):
            if f in lv:
                rec[f] = lv[f]
        records.append(rec)
        if do_sim and (not only or i + 1 in only):
            print("level %2d %-22s" % (i + 1, lv["title"]))
            for label, blade in [("hint", lv["sword"])] + [
                    ("stick%+d" % a, stick(a)) for a in (0, -30, 30, -60, 60)]:
                res, st, ev = simulate(lv, blade, label)
                print("   %-8s %-48s stars %d  %s" % (label, res[:48], st, "; ".join(ev)[:150]))
    for rise in sorted(rises):
        addr = "Anim_Lift_" + fmt_rise(rise)
        path = "levels/anim/lift_%s.controller.json" % fmt_rise(rise)
        write(path, lift_controller(rise))
        addresses[addr] = path
    write("levels/level_data.json", {"levelData": records})
    for code, texts in TEXTS.items():
        write("texts/levels/%s.json" % code, texts)
    write("catalogue.d/content.json", {"addresses": addresses, "folders": {"texts/": "texts/"}})


if __name__ == "__main__":
    main()
