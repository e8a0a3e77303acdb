# Helpers of the fault cases' check scripts (sourced; EXE is the tool).

# True when the tool is built with AddressSanitizer. Such a build cannot run
# under `ulimit -v` (the sanitizer reserves terabytes of address space for
# its shadow memory) and its operator new ends the process instead of
# throwing std::bad_alloc, so storage exhaustion cannot be staged for it.
tool_has_sanitizer() {
  grep -qa '__asan_init' "$EXE"
}

# run_case_script SCRIPT: runs the tool on SCRIPT in the current folder;
# standard output goes to SCRIPT.out with the moment-dependent lines folded
# as the case driver folds them, standard error to SCRIPT.err, the exit code
# to SCRIPT.code.
run_case_script() {
  local script=$1 status=0
  "$EXE" "$script" > "$script.raw" 2> "$script.err" || status=$?
  echo "$status" > "$script.code"
  sed -E -e 's/^Quarnel Total Time: [0-9.e+-]+ seconds$/Quarnel Total Time: * seconds/' \
         -e 's/^(.* version [0-9]+\.[0-9]+ from )[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$/\1*/' \
         "$script.raw" > "$script.out"
}

# expect_file EXPECTED ACTUAL: fails, showing the difference, unless equal.
expect_file() {
  if ! cmp -s "$1" "$2"; then
    echo "$2 differs from what was expected:"
    diff "$1" "$2" | head -40
    return 1
  fi
}

# The banner and the empty line that start every run of the tool.
print_banner() {
  printf 'CmdQuarnel version 1.37 from *\nCopyright (C) 2026 the CmdQuarnel developers\n\n'
}
