#!/usr/bin/python3
"""Runs the examples of README.md as end-to-end cases, so that the manual
cannot drift from the tool.

  readme_cases.py EXE README.md CASE     runs one case (one CTest case each)
  readme_cases.py EXE README.md --lint   checks the markers of the whole file
  readme_cases.py EXE README.md --update [CASE...]
                                         rewrites the README's expected
                                         outputs from the tool (read every
                                         change before committing it)

A marker is an HTML comment on the line just before a fenced block, so it
does not show when the README is rendered:

  <!-- case NAME -->               the block is the script of case NAME
  <!-- case NAME: script FILE -->  the same, also written as FILE
  <!-- case NAME: out -->          standard output between the start (banner
                                   and empty line) and the end (empty line and
                                   total-time line) that every run prints
  <!-- case NAME: stdout -->       the whole standard output after the banner
  <!-- case NAME: err -->          standard error
  <!-- case NAME: code -->         the exit code
  <!-- case NAME: args -->         the command line, "CmdQuarnel ARGS...",
                                   in place of the case's script
  <!-- case NAME: setup -->        bash run before the tool
  <!-- case NAME: check -->        bash run after the tool; must exit 0
  <!-- case NAME: written FILE --> the text file FILE the run writes (read
                                   with CR LF as LF, timestamps folded, a
                                   missing line end at the end added)
  <!-- file NAME -->               a file put into every case's folder

A marker that ends its line without "-->" holds the block itself, up to a
line "-->", hidden from the rendered page (for checks that only the test
needs).  Setup and check scripts see README, the path of the README, beside
the variables of run_case.py.  Every fenced block of the language "qs" must belong to a case.
The cases run through run_case.py: same scratch folder, same folding.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

import run_case

MARKER = re.compile(r"^<!-- (case|file) ([A-Za-z0-9_.-]+)(?:: ([a-z]+)(?: (?!-->)(\S+))?)?( -->)?$")
FENCE = re.compile(r"^```")
ROLES = {"script", "out", "stdout", "err", "code", "args", "setup", "check", "written"}
TIMESTAMP = re.compile(rb"[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}")


class Block:
    def __init__(self, kind, name, role, argument, text, first, last):
        self.kind, self.name, self.role, self.argument = kind, name, role, argument
        self.text, self.first, self.last = text, first, last  # lines first..last-1 hold the text


def parse(lines):
    """Returns the marked blocks and the problems found."""
    blocks, problems = [], []
    marked_fences = set()
    i = 0
    while i < len(lines):
        match = MARKER.match(lines[i])
        if not match:
            i += 1
            continue
        kind, name, role, argument, closed = match.groups()
        role = role or ("script" if kind == "case" else None)
        if kind == "case" and role not in ROLES:
            problems.append(f"line {i + 1}: unknown role {role}")
        if role in ("written",) and not argument:
            problems.append(f"line {i + 1}: {role} needs a file name")
        if closed:
            if i + 1 >= len(lines) or not FENCE.match(lines[i + 1]):
                problems.append(f"line {i + 1}: the marker is not followed by a fenced block")
                i += 1
                continue
            marked_fences.add(i + 1)
            end = i + 2
            while end < len(lines) and not FENCE.match(lines[end]):
                end += 1
            if end == len(lines):
                problems.append(f"line {i + 2}: the fenced block does not end")
            blocks.append(Block(kind, name, role, argument, "".join(lines[i + 2:end]), i + 2, end))
            i = end + 1
        else:
            end = i + 1
            while end < len(lines) and lines[end].rstrip("\n") != "-->":
                end += 1
            if end == len(lines):
                problems.append(f"line {i + 1}: the hidden block does not end with -->")
            blocks.append(Block(kind, name, role, argument, "".join(lines[i + 1:end]), i + 1, end))
            i = end + 1
    inside = False
    for number, line in enumerate(lines):
        if FENCE.match(line):
            if not inside and line.strip() == "```qs" and number not in marked_fences:
                problems.append(f"line {number + 1}: a qs block that belongs to no case")
            inside = not inside
    for name in case_names(blocks):
        roles = [b.role for b in blocks if b.kind == "case" and b.name == name]
        if "out" not in roles and "stdout" not in roles:
            problems.append(f"case {name}: no expected output (out or stdout)")
        for role in set(roles):
            if role not in ("written", "check") and roles.count(role) > 1:
                problems.append(f"case {name}: more than one {role} block")
    return blocks, problems


def case_names(blocks):
    names = []
    for block in blocks:
        if block.kind == "case" and block.name not in names:
            names.append(block.name)
    return names


def start_of_run(exe):
    """What every run prints before the script's output: the banner (when the
    program carries its version block) and an empty line."""
    result = subprocess.run([exe], stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    out = run_case.fold(result.stdout)
    return out[:out.index(b"Program Usage")]


def expected_files(name, blocks, head):
    """The companion files of run_case.py and the extra files of the case."""
    own = {b.role if b.role not in ("written", "check") else None: b for b in blocks
           if b.kind == "case" and b.name == name}
    companions, extra = {}, {}
    for block in blocks:
        if block.kind == "file":
            extra[block.name] = block.text.encode()
    script = own.get("script")
    companions[".qs"] = script.text.encode() if script else b""
    if script and script.argument:
        extra[script.argument] = script.text.encode()
    if "out" in own:
        companions[".out"] = head + own["out"].text.encode() + b"\nQuarnel Total Time: * seconds\n"
    else:
        banner = head[:-1] if head.endswith(b"\n") else head
        companions[".out"] = banner + own["stdout"].text.encode()
    if "err" in own:
        companions[".err"] = own["err"].text.encode()
    if "code" in own:
        companions[".code"] = own["code"].text.encode()
    if "args" in own:
        words = shlex.split(own["args"].text)
        if words and words[0] == "CmdQuarnel":
            words = words[1:]
        companions[".args"] = "".join(word + "\n" for word in words).encode()
    if "setup" in own:
        companions[".setup"] = own["setup"].text.encode()
    checks = []
    for block in blocks:
        if block.kind != "case" or block.name != name:
            continue
        if block.role == "written":
            expected = block.argument + ".readme-expected"
            extra[expected] = block.text.encode()
            checks.append(f"compare_written {shlex.quote(block.argument)} {shlex.quote(expected)}\n")
        elif block.role == "check":
            checks.append(block.text)
    if checks:
        companions[".check"] = (COMPARE_WRITTEN + "".join(checks)).encode()
    return companions, extra


COMPARE_WRITTEN = r"""compare_written() {
  fold_time() { tr -d '\r' | sed -e '$a\\' | sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/<time>/g'; }
  diff -u <(fold_time < "$2") <(fold_time < "$1") || { echo "$1 differs from the README"; return 1; }
}
"""


def run_one(exe, readme, blocks, name, head, actual=None):
    here = os.path.dirname(os.path.abspath(__file__))
    data = os.path.join(os.path.dirname(here), "data")
    companions, extra = expected_files(name, blocks, head)
    with tempfile.TemporaryDirectory(prefix="quarnel-readme-") as folder:
        base = os.path.join(folder, name)
        for extension, content in companions.items():
            with open(base + extension, "wb") as f:
                f.write(content)
        return run_case.run_case(exe, base + ".qs", data, here, extra, actual=actual)


def update(exe, readme, lines, blocks, names, head):
    replacements = []
    for name in names:
        actual = {}
        run_one(exe, readme, blocks, name, head, actual)
        for block in blocks:
            if block.kind != "case" or block.name != name or block.role not in ("out", "stdout"):
                continue
            out = actual["out"]
            if block.role == "out":
                tail = b"\nQuarnel Total Time: * seconds\n"
                if out.startswith(head) and out.endswith(tail):
                    out = out[len(head):-len(tail)]
            else:
                banner = head[:-1] if head.endswith(b"\n") else head
                if out.startswith(banner):
                    out = out[len(banner):]
            replacements.append((block.first, block.last, out.decode(errors="replace")))
    for first, last, text in sorted(replacements, reverse=True):
        lines[first:last] = text.splitlines(True)
    with open(readme, "w") as f:
        f.writelines(lines)


def main():
    exe, readme = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.environ["README"] = readme  # for checks that read the README's own tables
    with open(readme) as f:
        lines = f.readlines()
    blocks, problems = parse(lines)
    what = sys.argv[3:]
    if what == ["--lint"] or problems:
        for problem in problems:
            sys.stdout.write(f"{readme}: {problem}\n")
        if problems or what == ["--lint"]:
            return 1 if problems else 0
    head = start_of_run(exe)
    if what and what[0] == "--update":
        update(exe, readme, lines, blocks, what[1:] or case_names(blocks), head)
        return 0
    if len(what) != 1 or what[0] not in case_names(blocks):
        sys.stdout.write(f"no case {' '.join(what)} in {readme}\n")
        return 1
    return run_one(exe, readme, blocks, what[0], head)


if __name__ == "__main__":
    sys.exit(main())
