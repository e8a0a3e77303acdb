#!/usr/bin/env bash
# Writes a 16 MiB image as Intel HEX and as S-records with CmdQuarnel (a
# script that reads the raw binary with FROM_FILE_BINARY and writes it with
# WRITE_FILE) and with objcopy converting the same raw image, and prints the
# time ratio CmdQuarnel/objcopy (goal: below 1) and CmdQuarnel's peak memory
# per image byte (goal: below 12). Best of five runs each.
#
# CmdQuarnel renders and copies large images on up to eight cores; run it as
# `taskset -c 0 bench/write_vs_objcopy.sh` to see the figures of one core.
#
#   bench/write_vs_objcopy.sh [path/to/CmdQuarnel]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/release/CmdQuarnel}
[ -x "$tool" ] || { echo "no CmdQuarnel at $tool (build it or pass its path)" >&2; exit 1; }
tool=$(realpath "$tool")
size=$((16 * 1024 * 1024))
runs=5

work=$(mktemp -d /tmp/quarnel-write-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/python3 -c "import random,sys; r=random.Random(1); sys.stdout.buffer.write(r.randbytes($size))" > image.bin

cat > hex.qs <<'QS'
NEW_BUFFER image FROM_FILE_BINARY {image.bin}
WRITE_FILE ours.hex WITH_BUFFERS {image}
QS
cat > srec.qs <<'QS'
NEW_BUFFER image FROM_FILE_BINARY {image.bin}
WRITE_FILE ours.srec WITH_BUFFERS {image} -setFormat = MotorolaS_32
QS

# best COMMAND...: the best wall time (seconds, from the nanosecond clock)
# and the largest peak resident size (KiB, from /usr/bin/time -v) of the runs.
best() {
  local start end seconds kbytes bestSeconds="" peak=0
  for _ in $(seq $runs); do
    start=$(date +%s%N)
    /usr/bin/time -v -o time.txt "$@" >run.txt 2>&1 || { cat run.txt time.txt >&2; exit 1; }
    end=$(date +%s%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')
    kbytes=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
    if [ -z "$bestSeconds" ] || awk "BEGIN {exit !($seconds < $bestSeconds)}"; then bestSeconds=$seconds; fi
    [ "$kbytes" -gt "$peak" ] && peak=$kbytes
  done
  echo "$bestSeconds $peak"
}

report() {
  local label=$1 ours=$2 theirs=$3
  read -r oursSeconds oursKb <<<"$ours"
  read -r theirSeconds theirKb <<<"$theirs"
  awk -v l="$label" -v os="$oursSeconds" -v ok="$oursKb" -v ts="$theirSeconds" -v tk="$theirKb" -v n="$size" 'BEGIN {
    ratio = (ts > 0) ? os / ts : 0
    printf "%-10s CmdQuarnel %6.3f s %7.1f MiB | objcopy %6.3f s %7.1f MiB | time ratio %.2f (goal < 1) | bytes per image byte %.2f (goal < 12)\n",
           l, os, ok / 1024, ts, tk / 1024, ratio, ok * 1024 / n
  }'
}

hexOurs=$(best "$tool" hex.qs)
hexTheirs=$(best objcopy -I binary -O ihex image.bin theirs.hex)
srecOurs=$(best "$tool" srec.qs)
# objcopy, like ours, picks the address size by the highest address (S2
# records for 16 MiB) and is told to put 32 data bytes in each, as ours do.
srecTheirs=$(best objcopy -I binary -O srec --srec-len=32 image.bin theirs.srec)

# What we wrote holds the image. srecord sums the count records over the
# whole file while ours count since the last one, so the S-records are
# checked with objcopy.
srec_cmp ours.hex -Intel image.bin -Binary
objcopy -I srec -O binary ours.srec ours.bin
cmp ours.bin image.bin

echo "16 MiB image, best of $runs runs, $(nproc) cores available"
report "Intel HEX" "$hexOurs" "$hexTheirs"
report "S-record" "$srecOurs" "$srecTheirs"
