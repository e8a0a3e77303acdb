#!/bin/bash
# installed_demo.sh BUILD SOURCE
#
# Installs BUILD into a scratch DESTDIR as a packager would, then runs the
# installed program on examples/demo.qs twice: by its full path and by its
# bare name found on PATH. Each run must print the banner (the program found
# its version block in the installed file) and give the same output and files
# as the program in the build tree; the manual must be the README, where the
# usage text's reader will look for it.
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

prefix=/opt/cmdquarnel
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }

program=$root$prefix/bin/CmdQuarnel
manual=$root$prefix/share/doc/cmdquarnel/CmdQuarnelManual.txt
[ -x "$program" ] || fail "no program at $program"
# The manual is the README less the HTML comments that mark its examples.
/usr/bin/python3 -c 'import re, sys; sys.stdout.write(re.sub(r"<!--.*?-->\n?", "", open(sys.argv[1]).read(), flags=re.S))' \
  "$source/README.md" >"$scratch/manual.expected"
cmp -s "$scratch/manual.expected" "$manual" || fail "the installed manual is not README.md as it reads rendered"

# The total-time figure is the only part that differs from run to run.
run_demo() {
  local folder=$1
  shift
  mkdir "$folder"
  (cd "$folder" && "$@" "$source/examples/demo.qs" >output.txt 2>&1) || fail "$* exited with $?"
  sed -i 's/^Quarnel Total Time: .* seconds$/Quarnel Total Time: * seconds/' "$folder/output.txt"
}

run_demo "$scratch/built" "$build/CmdQuarnel"
run_demo "$scratch/by-path" "$program"
run_demo "$scratch/on-path" env PATH="$root$prefix/bin:$PATH" CmdQuarnel

grep -q '^CmdQuarnel version [0-9]*\.[0-9]* from ' "$scratch/by-path/output.txt" ||
  { cat "$scratch/by-path/output.txt"; fail "the installed program printed no banner"; }
for run in by-path on-path; do
  diff -r "$scratch/built" "$scratch/$run" || fail "the installed program ($run) differs from the built one"
done
echo "installed under DESTDIR$prefix: program, manual and demo run as built"
