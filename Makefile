# User entry points. Both install missing packages first.
#   make demo  - build and run the example script
#   make test  - build and run every test, optimised and under the sanitizers,
#                and every fuzz target on the same 50000 inputs each time
JOBS  ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: all setup build build-asan demo test test-release test-asan fuzz-smoke clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build build/release -j $(JOBS)

build-asan: setup
	$(CMAKE) -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_SANITIZE=ON -DQUARNEL_BENCH=OFF
	$(CMAKE) --build build/asan -j $(JOBS)

demo: build
	mkdir -p build/demo
	cd build/demo && ../release/CmdQuarnel ../../examples/demo.qs
	@echo "Files written by the demo are in build/demo/"

test-release: build
	cd build/release && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd build/asan && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every fuzz target on 50000 inputs grown from its seed corpus with a fixed
# random seed, all at once (clang, libFuzzer, AddressSanitizer and UBSan; see
# fuzz/run). A fixed seed keeps a test run from failing on the luck of the
# draw; exploring is `fuzz/run SECONDS`.
fuzz-smoke: setup
	JOBS=$(JOBS) fuzz/run --repeat 50000

test: test-release test-asan fuzz-smoke

clean:
	rm -rf build
