#!/usr/bin/env python3
"""Checks that the renderer's folders include only downwards:
driver -> engine, language -> imagefiles, shapes -> scene -> runtime -> platform.
Test files may include test helpers of any folder. Prints each include that runs back up."""
import os, re, sys

LEVELS = {  # a folder may include folders of a lower level, and its own
    "renderer/driver": 5,
    "renderer/engine": 4, "renderer/language": 4,
    "renderer/imagefiles": 3, "renderer/shapes": 3,
    "renderer/scene": 2,
    "renderer/runtime": 1,
    "platform": 0,
}
INCLUDE = re.compile(r'^\s*#include "([^"]+)"')

def folder_of(path):
    for folder in LEVELS:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None

def main(root):
    faults = []
    for base, _, names in os.walk(os.path.join(root, "renderer")):
        for name in names:
            if not name.endswith((".cpp", ".h")) or name.endswith(("_test.cpp", "_testing.h", "_fuzz.cpp")):
                continue
            path = os.path.relpath(os.path.join(base, name), root)
            own = folder_of(path)
            if own is None:
                continue
            for number, line in enumerate(open(os.path.join(root, path), encoding="utf-8"), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = folder_of(match.group(1))
                if target is None or target == own:
                    continue
                if LEVELS[target] >= LEVELS[own]:
                    faults.append("%s:%d includes %s" % (path, number, match.group(1)))
    for fault in faults:
        print(fault)
    print("%d includes run back up" % len(faults))
    return 1 if faults else 0

sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
