#!/usr/bin/python3
"""Runs one end-to-end case: tests/scripts/NAME.qs and its companion files.

  NAME.qs     the script; copied into a fresh scratch folder and run there
  NAME.out    expected standard output (required)
  NAME.err    expected standard error (absent: it must be empty)
  NAME.code   expected exit code as the shell sees it (absent: 0)
  NAME.args   arguments, one a line, in place of the default "NAME.qs";
              the word {script} stands for the script's name
  NAME.setup  bash script run in the scratch folder before the tool
  NAME.check  bash script run in the scratch folder after the tool; must exit 0
  NAME.limits limits the tool runs under, one a line, each the arguments of
              bash's `ulimit` ("-v 2000000": address space in KiB; "-f 8":
              file size in KiB); lines starting with # are comments

The scratch folder holds `data`, a link to tests/data.  Setup and check
scripts see EXE (the tool), DATA (tests/data) and SCRIPTS (tests/scripts).
Before the comparison the moment-dependent parts of the output are folded:
the total-time figure becomes "*" and so does the build date of the banner,
but only where the line has exactly the expected shape.  In the sanitizer
build, AddressSanitizer's note that it leaves a stack of 1 GiB as it is when
the run stops on a stack overflow is dropped from standard error.

Under limits the tool runs with SIGXFSZ ignored, so that a write beyond the
file size limit fails (EFBIG) as on a full disk instead of ending the tool.
A case that limits the address space is skipped, and passes, when the tool is
built with AddressSanitizer: the sanitizer reserves terabytes of address
space for its shadow memory, and its operator new ends the process instead
of throwing std::bad_alloc, so exhaustion cannot be staged for it.

With UPDATE=1 in the environment the expected output files are rewritten
(read every change before committing it).
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOTAL_TIME = re.compile(rb"^Quarnel Total Time: (?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:e[-+][0-9]+)? seconds$", re.M)
ASAN_LARGE_STACK_NOTE = re.compile(
    rb"^==[0-9]+==WARNING: ASan is ignoring requested __asan_handle_no_return: .*\n"
    rb"False positive error reports may follow\n"
    rb"For details see https://github.com/google/sanitizers/issues/189\n", re.M)
LIMIT = re.compile(r"^-[a-zA-Z] (?:[0-9]+|unlimited)$")
BANNER = re.compile(rb"^(.* version [0-9]+\.[0-9]+ from )[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$", re.M)


def fold(output: bytes) -> bytes:
    output = TOTAL_TIME.sub(b"Quarnel Total Time: * seconds", output)
    return BANNER.sub(rb"\1*", output)


def read(path, default=None):
    if not os.path.exists(path):
        return default
    with open(path, "rb") as f:
        return f.read()


def read_limits(path):
    """The `ulimit` arguments of a NAME.limits file, one list a line; None
    when there is no such file."""
    text = read(path)
    if text is None:
        return None
    limits = []
    for line in text.decode().split("\n"):
        line = line.strip()
        if line == "" or line.startswith("#"):
            continue
        if not LIMIT.match(line):
            raise ValueError(f"{path}: not a limit: {line!r}")
        limits.append(line.split())
    return limits


def has_sanitizer(exe):
    with open(exe, "rb") as f:
        return b"__asan_init" in f.read()


def limited(command, limits):
    """`command` run by bash under `limits`, with SIGXFSZ ignored."""
    if limits is None:
        return command
    settings = "".join(f"ulimit {' '.join(limit)} && " for limit in limits)
    return ["bash", "-c", f"trap '' XFSZ && {settings}exec \"$0\" \"$@\""] + command


def run_bash(script, cwd, env, what):
    result = subprocess.run(["bash", "-eu", script], cwd=cwd, env=env,
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
    if result.returncode != 0:
        sys.stdout.write(f"{what} failed with exit code {result.returncode}\n")
        sys.stdout.write(result.stdout.decode(errors="replace"))
        sys.stdout.write(result.stderr.decode(errors="replace"))
        return False
    return True


def show_diff(what, expected, actual):
    sys.stdout.write(f"--- {what} differs:\n")
    diff = difflib.unified_diff(expected.decode(errors="replace").splitlines(True),
                                actual.decode(errors="replace").splitlines(True),
                                "expected", "actual")
    sys.stdout.writelines(line if line.endswith("\n") else line + "\n" for line in diff)


def run_case(exe, script, data, scripts, extra_files=None, update=False, actual=None):
    """Runs the case whose script is `script` (companion files beside it) and
    returns 0 when everything matched.  `extra_files` ({name: bytes}) are
    written into the scratch folder before the setup script runs; `actual`,
    a dict, receives the folded output, error output and exit code."""
    base = script[:-3]
    name = os.path.basename(script)
    limits = read_limits(base + ".limits")
    if limits and any(limit[0] == "-v" for limit in limits) and has_sanitizer(exe):
        sys.stdout.write("skipped under the sanitizer: it cannot run with an address-space limit\n")
        return 0

    scratch = tempfile.mkdtemp(prefix="quarnel-e2e-")
    try:
        shutil.copyfile(script, os.path.join(scratch, name))
        os.symlink(data, os.path.join(scratch, "data"))
        for file_name, content in (extra_files or {}).items():
            with open(os.path.join(scratch, file_name), "wb") as f:
                f.write(content)
        env = dict(os.environ, EXE=exe, DATA=data, SCRIPTS=scripts, TZ="UTC", LC_ALL="C")

        if os.path.exists(base + ".setup") and not run_bash(base + ".setup", scratch, env, "setup"):
            return 1

        args_text = read(base + ".args")
        if args_text is None:
            args = [name]
        else:
            args = [a.replace("{script}", name) for a in args_text.decode().split("\n") if a != ""]
        result = subprocess.run(limited([exe] + args, limits), cwd=scratch, env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=600)
        out, err = fold(result.stdout), fold(ASAN_LARGE_STACK_NOTE.sub(b"", result.stderr))
        if actual is not None:
            actual.update(out=out, err=err, code=result.returncode)

        if update:
            with open(base + ".out", "wb") as f:
                f.write(out)
            if err or os.path.exists(base + ".err"):
                with open(base + ".err", "wb") as f:
                    f.write(err)
            if result.returncode != 0 or os.path.exists(base + ".code"):
                with open(base + ".code", "w") as f:
                    f.write(f"{result.returncode}\n")

        ok = True
        expected_out = read(base + ".out", b"")
        if out != expected_out:
            show_diff("standard output", expected_out, out)
            ok = False
        expected_err = read(base + ".err", b"")
        if err != expected_err:
            show_diff("standard error", expected_err, err)
            ok = False
        expected_code = int(read(base + ".code", b"0").decode().strip() or "0")
        if result.returncode != expected_code:
            sys.stdout.write(f"exit code {result.returncode}, expected {expected_code}\n")
            ok = False
        if ok and os.path.exists(base + ".check") and not run_bash(base + ".check", scratch, env, "check"):
            ok = False
        return 0 if ok else 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    exe, script = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    here = os.path.dirname(script)
    data = os.path.join(os.path.dirname(here), "data")
    return run_case(exe, script, data, here, update=os.environ.get("UPDATE") == "1")


if __name__ == "__main__":
    sys.exit(main())
