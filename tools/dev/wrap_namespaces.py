#!/usr/bin/env python3
"""Puts every source file of a program or library in that program's namespace: after its
includes `namespace NAME {`, at its end `}  // namespace NAME`. Files that define `main` stay
global and use the namespace instead. Files already in their namespace are left alone.
Usage: tools/dev/wrap_namespaces.py [folder ...]   (default: every program and library)"""
import os, re, subprocess, sys

NAMESPACES = [  # longest prefix first
    ("renderer/", "renderer"), ("launcher/", "launcher"), ("viewer/", "viewer"),
    ("videosetup/", "videosetup"), ("videocard/", "videocard"), ("frontend/", "frontend"),
    ("farm/", "farm"), ("codecs/", "codecs"), ("platform/", "platform"),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]')

def namespace_of(path):
    for prefix, name in NAMESPACES:
        if path.startswith(prefix):
            return name
    return None

def includes_of(text):
    return {namespace_of(m.group(1)) for m in map(INCLUDE.match, text.split("\n")) if m}

def used_namespaces(text, own):
    used = []
    for line in text.split("\n"):
        m = INCLUDE.match(line)
        if m:
            other = namespace_of(m.group(1))
            if other and other != own and other != "platform" and other not in used:
                used.append(other)
    return used

DEFINITION = re.compile(r"^(?:struct|class|enum class|enum|union)\s+(\w+)\b[^;]*$")
FORWARD = re.compile(r"^(struct|class)\s+(\w+);\s*(//.*)?$")

def definitions(paths):
    """Type name -> namespaces of the files that define it (at the start of a line)."""
    found = {}
    for path in paths:
        name = namespace_of(path)
        if not name:
            continue
        for line in open(path, encoding="utf-8"):
            m = DEFINITION.match(line)
            if m:
                found.setdefault(m.group(1), set()).add(name)
    return found

DEFINED = {}

def wrap(path, name):
    text = open(path, encoding="utf-8").read()
    if re.search(r"^namespace %s \{" % name, text, re.M) or "using namespace %s;" % name in text:
        return False
    if re.search(r"^namespace testsupport \{", text, re.M):
        # Test helpers extend the tests' own namespace; they use the program's instead.
        lines = text.split("\n")
        last = max(i for i, line in enumerate(lines) if INCLUDE.match(line) or line.strip() == "#pragma once")
        lines[last + 1:last + 1] = ["", "using namespace %s;" % name]
        open(path, "w", encoding="utf-8").write("\n".join(lines))
        return True
    # A forward declaration of another namespace's type is declared in that namespace.
    outside, kept, extra = [], [], []
    for line in text.split("\n"):
        m = FORWARD.match(line)
        owners = DEFINED.get(m.group(2), set()) if m else set()
        if m and name not in owners and len(owners) == 1:
            other = next(iter(owners))
            comment = "  " + m.group(3) if m.group(3) else ""
            outside.append("namespace %s { %s %s; }%s" % (other, m.group(1), m.group(2), comment))
            if other not in extra:
                extra.append(other)
            continue
        kept.append(line)
    text = "\n".join(kept)
    lines = text.split("\n")
    last = -1
    for i, line in enumerate(lines):  # the leading block of includes only
        stripped = line.strip()
        if INCLUDE.match(line) or stripped == "#pragma once":
            last = i
        elif stripped and not stripped.startswith(("//", "#")):
            break
    while last + 1 < len(lines) and lines[last + 1].strip() == "":
        last += 1
    head, body = lines[: last + 1], lines[last + 1 :]
    while body and body[-1].strip() == "":
        body.pop()
    used = used_namespaces(text, name)
    used += [other for other in extra if other not in used]
    using = ["using namespace %s;" % other for other in used]
    if outside:
        head = head + outside + [""]
    if re.search(r"^int main\s*\(", text, re.M):
        own = [] if name not in includes_of(text) else ["using namespace %s;" % name]
        if not own and not using:
            return False
        new = head + own + using + [""] + body + [""]
    else:
        new = head + ["namespace %s {" % name] + using + [""] + body + ["", "}  // namespace %s" % name, ""]
    open(path, "w", encoding="utf-8").write("\n".join(new))
    return True

def use_in_global(path, names):
    """A file outside every program (end-to-end tests, benchmarks) uses the namespaces it includes."""
    text = open(path, encoding="utf-8").read()
    used = [other for other in used_namespaces(text, None) if other in names]
    used = [other for other in used if "using namespace %s;" % other not in text]
    if not used:
        return
    lines = text.split("\n")
    last = max(i for i, line in enumerate(lines) if INCLUDE.match(line))
    lines[last + 1:last + 1] = [""] + ["using namespace %s;" % other for other in used]
    open(path, "w", encoding="utf-8").write("\n".join(lines))

def main():
    root = subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip()
    os.chdir(root)
    folders = [folder.rstrip("/") + "/" for folder in sys.argv[1:]]
    paths = subprocess.check_output(["git", "ls-files", "*.cpp", "*.h"], text=True).split()
    DEFINED.update(definitions(paths))
    for path in paths:
        if folders and not any(path.startswith(folder) for folder in folders):
            continue
        name = namespace_of(path)
        if name and name != "platform":
            wrap(path, name)
    wrapped = {namespace_of(folder) for folder in folders} if folders else {name for _, name in NAMESPACES}
    for path in paths:
        if namespace_of(path) is None and path.startswith(("tests/", "bench/")):
            use_in_global(path, wrapped)

main()
