#!/usr/bin/env python3
"""Checks that the content generators reproduce the committed content: each generator writes into
a scratch folder and every file it writes must equal the committed one, byte for byte; in the
folders a generator owns, a committed file it no longer writes is reported as left over.

    python3 tools/check_generated.py     # exit status 1 with one line per difference

make_flow_content.py is not checked: it writes the main scene, which is edited by hand now.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(TOOLS, "..", "content")

# generator: (folder under content/, file name prefix) of the files it alone writes
GENERATORS = {
    "make_levels.py": [("levels/episode1", ""), ("levels/episode2", ""), ("levels/episode3", ""),
                       ("levels/episode4", ""), ("levels/swords", "sword_e"),
                       ("levels/refs", ""), ("texts/levels", "")],
    "synth_sounds.py": [],
    "make_demo_sprite.py": [],
    "make_reward_content.py": [("ui/rewards", ""), ("texts/rewards", "")],
    "make_skins.py": [],
}


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def main():
    problems = []
    for tool, owned in GENERATORS.items():
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, os.path.join(TOOLS, tool), "--out", out],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("%s failed: %s" % (tool, run.stderr.strip()[-500:]))
                continue
            written = files_under(out)
            for rel in sorted(written):
                committed = os.path.join(CONTENT, rel)
                if not os.path.exists(committed):
                    problems.append("%s writes content/%s, which is not committed" % (tool, rel))
                elif not filecmp.cmp(os.path.join(out, rel), committed, shallow=False):
                    problems.append("%s writes content/%s differently from the committed file"
                                    % (tool, rel))
            for folder, prefix in owned:
                for rel in sorted(files_under(os.path.join(CONTENT, folder))):
                    path = os.path.join(folder, rel)
                    if rel.startswith(prefix) and path not in written:
                        problems.append("content/%s is left over: %s no longer writes it"
                                        % (path, tool))
    for p in problems:
        print(p)
    print("generated content OK" if not problems else "%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
