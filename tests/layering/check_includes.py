#!/usr/bin/python3
"""Holds the #include lines under a source folder to the layering of its
folders.

  check_includes.py SRC LAYER=USED,USED... [LAYER=...] [--upward LAYER:PATH...]

Every folder directly under SRC is a layer and must be named; LAYER=USED
names the layers it uses directly, and a layer may include what those use in
turn.  An #include "FOLDER/..." line in a file of LAYER passes when FOLDER is
LAYER itself or a layer below it, or when LAYER:PATH is one of the allowed
upward steps.  An include in quotes that names no layer is refused as well:
it would pass by the check unseen.  Prints every refused line as
"FILE:LINE: ..." and exits 1 when there is one, 2 when the arguments or the
folder are not what they should be.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]*)"')


def parse(args):
    if len(args) < 2:
        raise ValueError("usage: check_includes.py SRC LAYER=USED,... [--upward LAYER:PATH...]")
    src, uses, upward = args[0], {}, set()
    rest = args[1:]
    if "--upward" in rest:
        at = rest.index("--upward")
        for step in rest[at + 1:]:
            layer, _, path = step.partition(":")
            if not path:
                raise ValueError(f"an upward step is LAYER:PATH, not {step!r}")
            upward.add((layer, path))
        rest = rest[:at]
    for spec in rest:
        layer, sep, used = spec.partition("=")
        if not sep or not layer:
            raise ValueError(f"a layer is LAYER=USED,..., not {spec!r}")
        uses[layer] = [u for u in used.split(",") if u]
    for layer, used in uses.items():
        for u in used:
            if u not in uses:
                raise ValueError(f"{layer} uses {u}, which is no layer")
    return src, uses, upward


def below(uses):
    """Every layer with the layers under it, the ones it uses and theirs."""
    result = {}

    def visit(layer, path):
        if layer in path:
            raise ValueError("the layers use each other in a ring: " + " > ".join(path + [layer]))
        if layer not in result:
            found = set()
            for u in uses[layer]:
                found.add(u)
                found |= visit(u, path + [layer])
            result[layer] = found
        return result[layer]

    for layer in uses:
        visit(layer, [])
    return result


def check(src, uses, upward):
    """Returns the refused lines and the number of includes looked at."""
    reach = below(uses)
    refused, seen = [], 0
    folders = sorted(e for e in os.listdir(src) if os.path.isdir(os.path.join(src, e)))
    for folder in folders:
        if folder not in uses:
            refused.append(f"{folder}/: a folder that belongs to no layer")
    for folder in folders:
        if folder not in uses:
            continue
        for dirpath, dirnames, filenames in os.walk(os.path.join(src, folder)):
            dirnames.sort()
            for filename in sorted(filenames):
                path = os.path.join(dirpath, filename)
                name = os.path.relpath(path, src)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        seen += 1
                        included = match.group(1)
                        target = included.split("/", 1)[0] if "/" in included else None
                        where = f"{name}:{number}:"
                        if target not in uses:
                            refused.append(f"{where} includes {included}, which names no layer")
                        elif target != folder and target not in reach[folder] \
                                and (folder, included) not in upward:
                            refused.append(f"{where} {folder} includes {included}, which is not below it")
    return refused, seen


def main(args):
    try:
        src, uses, upward = parse(args)
        refused, seen = check(src, uses, upward)
    except (ValueError, OSError) as error:
        print(f"check_includes.py: {error}")
        return 2
    if seen == 0 and not refused:
        print(f"check_includes.py: no #include line under {src}")
        return 2
    for line in refused:
        print(line)
    if refused:
        print(f"{len(refused)} breaks of the layering; {seen} includes looked at")
        return 1
    print(f"{seen} includes follow the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
