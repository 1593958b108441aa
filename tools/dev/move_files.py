#!/usr/bin/env python3
"""Moves files with git and rewrites every quoted reference to them ("old/path.h" -> "new/path.h").
Usage: tools/dev/move_files.py MOVES   (MOVES: lines "old new", paths from the repository root)"""
import os, subprocess, sys

def main():
    root = subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip()
    os.chdir(root)
    moves = [line.split() for line in open(sys.argv[1]) if line.strip() and not line.startswith("#")]
    for old, new in moves:
        if os.path.exists(old):
            os.makedirs(os.path.dirname(new), exist_ok=True)
            subprocess.check_call(["git", "mv", old, new])
    files = subprocess.check_output(["git", "ls-files"], text=True).split()
    suffixes = (".cpp", ".h", ".txt", ".cmake", ".sh", ".md", ".py")
    for path in files:
        if not path.endswith(suffixes) and os.path.basename(path) not in ("CMakeLists.txt",):
            if not path.startswith("tools/"):
                continue
        if not os.path.isfile(path):
            continue
        try:
            text = open(path, encoding="utf-8").read()
        except UnicodeDecodeError:
            continue
        changed = text
        for old, new in moves:
            changed = changed.replace('"' + old + '"', '"' + new + '"')
            changed = changed.replace("/" + old + " ", "/" + new + " ")
            changed = changed.replace("/" + old + ")", "/" + new + ")")
        if changed != text:
            open(path, "w", encoding="utf-8").write(changed)

main()
