# User entry points. Each installs the packages it needs first
# (scripts/setup.sh): the build packages (compiler, CMake, Boost) for
# building and installing, the test packages on top for testing.
#   make, make build  build the tool in build/release, with the tests and
#                     benchmarks where their libraries are installed
#   make demo         build the tool and run examples/demo.qs in build/demo
#   make install      install the tool and its manual under $(DESTDIR)$(PREFIX)
#   make test         build and run every test, optimised and under the
#                     sanitizers, and a fuzz smoke of every target on the same
#                     inputs each time; the last line is "N passed, N failed"
#   make bench        time typical jobs against srec_cat, objcopy and rhash
#                     (bench/run) and print the table, also written to
#                     bench/results.md
#   make fuzz SECONDS=N  run every fuzz target for N seconds (fuzz/run N),
#                     going on from what earlier runs found
JOBS   ?= $(shell nproc)
CMAKE  ?= cmake
PREFIX ?= /usr/local

.PHONY: all setup setup-build setup-test configure build program demo install \
        test test-release test-asan fuzz-smoke bench fuzz clean

all: build

setup-build:
	@bash scripts/setup.sh build

setup-test:
	@bash scripts/setup.sh test

setup: setup-test

configure: setup-build
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release

build: configure
	$(CMAKE) --build build/release -j $(JOBS)

# The program and its manual alone, without the tests.
program: configure
	$(CMAKE) --build build/release -j $(JOBS) --target CmdQuarnel quarnel_manual

demo: program
	mkdir -p build/demo
	cd build/demo && ../release/CmdQuarnel ../../examples/demo.qs
	@echo "Files written by the demo are in build/demo/"

install: program
	DESTDIR="$(DESTDIR)" $(CMAKE) --install build/release --prefix "$(PREFIX)"

# GNU make reports a failed recipe on a line of its own after the recipe's
# output, which would push the summary off the last line. So a failed run
# ends make by SIGPIPE, which neither make nor the shell reports: the exit
# status is 141, and the summary stays the last line of the output.
test: setup-test
	@JOBS=$(JOBS) bash scripts/test.sh || kill -PIPE $$PPID

test-release: setup-test
	@JOBS=$(JOBS) bash scripts/test.sh release

test-asan: setup-test
	@JOBS=$(JOBS) bash scripts/test.sh asan

fuzz-smoke: setup-test
	@JOBS=$(JOBS) bash scripts/test.sh fuzz

# The peers it measures against come with the test packages.
bench: setup-test program
	@bash bench/run

# Checked as make reads this file, so a missing SECONDS stops make before
# the set-up runs.
ifneq ($(filter fuzz,$(MAKECMDGOALS)),)
ifeq ($(SECONDS),)
$(error make fuzz needs the time of the run in seconds: make fuzz SECONDS=600)
endif
endif
fuzz: setup-test
	@JOBS=$(JOBS) fuzz/run $(SECONDS)

clean:
	rm -rf build
