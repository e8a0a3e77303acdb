#!/usr/bin/env bash
# scripts/test.sh [release] [asan] [fuzz]
#
# What `make test` runs once the test packages are installed (all three parts
# when none is named):
#   release  builds build/release with the tests and benchmarks and runs CTest;
#   asan     builds build/asan under AddressSanitizer and UBSan and runs CTest;
#   fuzz     runs the fuzz smoke (fuzz/run --smoke): every target on the same
#            inputs each time.
# Every named part runs even when an earlier one failed. The last line sums up
# the whole run as "N passed, N failed", counting the CTest cases of both
# trees and the fuzz targets; a tree or the fuzz targets that do not build
# count as one failure. Exits 1 when anything failed. JOBS (default: the
# number of cores) is the number of parallel compile jobs and test cases.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(release asan fuzz)

# Run from make, the builds below must not join make's job slots or take on
# its flags: each is a build of its own with -j JOBS.
unset MAKEFLAGS MFLAGS MAKELEVEL

passed=0
failed=0
breakdown=()

elapsed_since() {
  local seconds=$((SECONDS - $1))
  printf '%dm %02ds' $((seconds / 60)) $((seconds % 60))
}

# tree LABEL FOLDER TEST_ENVIRONMENT [CMAKE OPTIONS...]: configure, build and
# run CTest with the environment (NAME=VALUE words), adding its cases to the
# totals.
tree() {
  local label=$1 folder=$root/$2 start=$SECONDS
  local -a environment
  read -r -a environment <<<"$3"
  shift 3
  echo "=== $label: building $folder"
  if ! cmake -S "$root" -B "$folder" "$@" >/dev/null || ! cmake --build "$folder" -j "$jobs"; then
    echo "=== $label: the build FAILED"
    failed=$((failed + 1))
    breakdown+=("$label: build failed")
    return
  fi
  echo "=== $label: running the tests"
  local log=$folder/ctest-output.txt
  (cd "$folder" && env "${environment[@]}" ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local counts
  counts=$(sed -n 's/^.* tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$log" | tail -1)
  local part_failed part_total
  if [ -n "$counts" ]; then
    read -r part_failed part_total <<<"$counts"
  else
    part_failed=0
    part_total=0
  fi
  # A CTest that stopped without its summary still fails the run.
  [ "$status" -ne 0 ] && [ "$part_failed" -eq 0 ] && part_failed=1 && part_total=$((part_total + 1))
  passed=$((passed + part_total - part_failed))
  failed=$((failed + part_failed))
  breakdown+=("$label: $((part_total - part_failed)) passed, $part_failed failed ($(elapsed_since "$start"))")
}

fuzz() {
  local start=$SECONDS log=$root/build/fuzz-smoke.txt
  mkdir -p "$root/build"
  echo "=== fuzz smoke: building and running every target"
  JOBS=$jobs "$root/fuzz/run" --smoke 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local ok bad
  ok=$(grep -c '^fuzz_[a-z]*: ok' "$log")
  bad=$(grep -c '^fuzz_[a-z]*: FAILED' "$log")
  # No line per target: the targets did not build or could not start.
  [ "$status" -ne 0 ] && [ "$bad" -eq 0 ] && bad=1
  passed=$((passed + ok))
  failed=$((failed + bad))
  breakdown+=("fuzz targets: $ok passed, $bad failed ($(elapsed_since "$start"))")
}

for part in "${parts[@]}"; do
  case $part in
    release)
      tree release build/release "" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=ON -DQUARNEL_BENCH=ON
      ;;
    asan)
      tree sanitizers build/asan \
        "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON -DQUARNEL_BENCH=OFF
      ;;
    fuzz) fuzz ;;
    *) echo "usage: scripts/test.sh [release] [asan] [fuzz]" >&2; exit 2 ;;
  esac
done

echo
printf '%s\n' "${breakdown[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
