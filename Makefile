# Two commands set everything up: `make run` and `make test`.
BUILD_DIR ?= build/release
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps configure build run test bench fuzz package clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "make run: no display found (DISPLAY is unset); start it from a desktop session." >&2; exit 1; fi
	$(BUILD_DIR)/src/ui/messwirbel

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf build

# Figures, not tests: a Release build of its own, then every benchmark.
BENCH_DIR ?= build/bench
bench: deps
	cmake -S . -B $(BENCH_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DMESSWIRBEL_BENCH=ON -DMESSWIRBEL_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bench/run $(BENCH_DIR)
