# The two commands a fresh machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_GEN := -G Ninja
ARGS ?=
FUZZ_SECONDS ?= 30

.PHONY: play test bench fuzz soak setup debug release clean check-data

setup:
	@./tools/setup.sh

# Release build, then the game.
play: release
	./build/release/zibrun $(ARGS)

release: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZIB_TESTS=OFF -DZIB_BENCH=OFF
	cmake --build build/release --target zibrun -j $(JOBS)

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, then every test.
test: setup
	cmake -S . -B build/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZIB_SANITIZE=ON
	cmake --build build/debug -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build/debug --output-on-failure -j $(JOBS) --timeout 600

# Optimised benchmarks; each prints time per operation and allocations per frame.
bench: setup
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZIB_TESTS=OFF -DZIB_BENCH=ON
	cmake --build build/bench --target benches -j $(JOBS)
	@set -e; for b in build/bench/bench/*_bench; do [ -x "$$b" ] || continue; echo "== $$b"; $$b $(ARGS); done

# libFuzzer targets built with clang, each run for FUZZ_SECONDS on its corpus.
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZIB_FUZZ=ON -DZIB_SANITIZE=ON -DZIB_TESTS=OFF -DZIB_BENCH=OFF
	cmake --build build/fuzz --target fuzzers -j $(JOBS)
	@set -e; for f in build/fuzz/fuzz/*_fuzz; do [ -x "$$f" ] || continue; \
		name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
		echo "== $$name"; $$f -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/$$name fuzz/corpus/$$name; done

# Outside CI: the autopilot plays the stages and the challenge run for 24 simulated hours with restarts,
# checking the run every frame and resident memory every simulated hour (ARGS="--hours 2" for a short one).
soak: setup
	cmake -S . -B build/soak $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZIB_TESTS=OFF -DZIB_BENCH=OFF -DZIB_SOAK=ON
	cmake --build build/soak --target run_soak -j $(JOBS)
	./build/soak/soak/run_soak $(ARGS)

# Every table through its loader and the cross-table checks, then the content's design rules (tools/check_content.py).
check-data: release
	./build/release/zibrun --check-data
	python3 tools/check_content.py --quiet

clean:
	rm -rf build
