#!/usr/bin/env bash
# Reads a dense 16 MiB Intel HEX file (about 46 MB of text, made by srec_cat)
# with CmdQuarnel (a script of one NEW_BUFFER FROM_FILE) and converts the same
# file with objcopy -I ihex -O binary, and prints the time ratio
# CmdQuarnel/objcopy (goal: below 2) and CmdQuarnel's peak memory per image
# byte (goal: at most 16). Best of three runs each.
#
#   bench/read_vs_objcopy.sh [path/to/CmdQuarnel]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/release/CmdQuarnel}
[ -x "$tool" ] || { echo "no CmdQuarnel at $tool (build it or pass its path)" >&2; exit 1; }
size=$((16 * 1024 * 1024))
runs=3

work=$(mktemp -d /tmp/quarnel-read-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/python3 -c "import random,sys; r=random.Random(1); sys.stdout.buffer.write(r.randbytes($size))" > image.bin
srec_cat image.bin -Binary -o image.hex -Intel -line-length=44

cat > read.qs <<'QS'
NEW_BUFFER image FROM_FILE {image.hex}
QS
# The same read, written back raw, to show that the image is the binary.
cat > check.qs <<'QS'
NEW_BUFFER image FROM_FILE {image.hex}
WRITE_FILE ours.bin WITH_BUFFERS {image} -setFormat = RawBinary
QS
"$tool" check.qs >/dev/null
cmp ours.bin image.bin

# best COMMAND...: the best wall time (seconds) and the largest peak resident
# size (KiB) of the runs, as "seconds kilobytes".
best() {
  local seconds kbytes bestSeconds="" peak=0
  for _ in $(seq $runs); do
    /usr/bin/time -v -o time.txt "$@" >/dev/null 2>&1
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s}' time.txt)
    kbytes=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
    if [ -z "$bestSeconds" ] || awk "BEGIN {exit !($seconds < $bestSeconds)}"; then bestSeconds=$seconds; fi
    [ "$kbytes" -gt "$peak" ] && peak=$kbytes
  done
  echo "$bestSeconds $peak"
}

read -r oursSeconds oursKb <<<"$(best "$tool" read.qs)"
read -r theirSeconds theirKb <<<"$(best objcopy -I ihex -O binary image.hex theirs.bin)"
textBytes=$(stat -c %s image.hex)

awk -v os="$oursSeconds" -v ok="$oursKb" -v ts="$theirSeconds" -v tk="$theirKb" -v n="$size" -v t="$textBytes" 'BEGIN {
  ratio = (ts > 0) ? os / ts : 0
  printf "16 MiB image, %.1f MB of Intel HEX, best of 3 runs\n", t / 1e6
  printf "CmdQuarnel %6.2f s %7.1f MiB | objcopy %6.2f s %7.1f MiB | time ratio %.2f (goal < 2) | bytes per image byte %.2f (goal <= 16)\n",
         os, ok / 1024, ts, tk / 1024, ratio, ok * 1024 / n
}'
