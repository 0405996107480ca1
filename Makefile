# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Two commands set everything up: `make run` and `make test`.
BUILD_DIR ?= build/release
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: web web-test deps-web
.PHONY: all deps deps-play deps-package configure game build run test bench fuzz sanitize package clean format format-check \
        windows windows-test

all: build

# The packages for one purpose each: playing, testing, fuzzing and packaging.
deps:
	@scripts/install-deps test
deps-play:
	@scripts/install-deps play
deps-package:
	@scripts/install-deps package

# `make run` builds the game alone and needs no test framework: a new build
# folder starts without the tests, and `make test` adds them.
game: deps-play
	@test -f $(BUILD_DIR)/CMakeCache.txt || \
	    cmake -S . -B $(BUILD_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMESSWIRBEL_TESTS=OFF
	cmake --build $(BUILD_DIR) --target messwirbel -j $(JOBS)

configure: deps
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then \
	    cmake -S . -B $(BUILD_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMESSWIRBEL_TESTS=ON; \
	elif ! grep -q '^MESSWIRBEL_TESTS:BOOL=ON$$' $(BUILD_DIR)/CMakeCache.txt; then \
	    cmake -S . -B $(BUILD_DIR) -DMESSWIRBEL_TESTS=ON; \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: game
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "make run: no display found (DISPLAY is unset); start it from a desktop session." >&2; exit 1; fi
	$(BUILD_DIR)/src/desktop/ui/messwirbel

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

# The libFuzzer targets, built with clang, AddressSanitizer and UBSan, each
# run for FUZZ_SECONDS. A broken property, a crash or a leak fails it. The
# game is built here too, so clang keeps compiling all of it.
FUZZ_DIR     ?= build/fuzz
FUZZ_SECONDS ?= 60
fuzz: deps-package
	cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_CXX_COMPILER=clang++ \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMESSWIRBEL_FUZZ=ON -DMESSWIRBEL_TESTS=OFF
	cmake --build $(FUZZ_DIR) --target fuzzers messwirbel -j $(JOBS)
	fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS)

# The whole test suite once more, built with AddressSanitizer and UBSan. The
# build runs test programs too (test discovery), so it gets the same options.
# g++: clang 14 crashes on some of the Windows-1252 literals in the tests.
SANITIZE_DIR ?= build/asan
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) $(CMAKE_GEN) -DCMAKE_CXX_COMPILER=g++ \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMESSWIRBEL_SANITIZE=ON
	$(SANITIZER_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The Debian package, built by dpkg-buildpackage from a copy of the tree and
# checked by lintian (no error, no warning): build/pkg/messwirbel_<version>_<arch>.deb.
# `make test` runs the tests already, so the package build leaves them out;
# `make package DEB_BUILD_OPTIONS=` runs them inside it too.
PKG_DIR ?= build/pkg
DEB_BUILD_OPTIONS ?= nocheck parallel=$(JOBS)
package: deps-package
	DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" scripts/build-package $(PKG_DIR)

# One formatting for every C++ file; CI fails on a file that differs.
CPP_FILES = $(shell git ls-files '*.cpp' '*.h')
format: deps
	clang-format -i $(CPP_FILES)

format-check: deps
	clang-format --dry-run -Werror $(CPP_FILES)

# Windows: Qt built once from Debian's source into a cache outside the tree
# (scripts/build-windows-qt), then the game and its tests cross-built with
# mingw-w64: build/windows/Messwirbel-<version>-win64.zip and .msi (the same
# files). windows-test runs the tests, a smoke test of the zip and one of the
# MSI under Wine on a private X server.
WIN_DIR  ?= build/windows
WIN_JOBS ?= 2
windows:
	@scripts/install-deps windows
	@qt=$$(scripts/build-windows-qt) && \
	cmake -S . -B $(WIN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DCMAKE_PREFIX_PATH="$$qt" \
	    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
	nice -n 10 cmake --build $(WIN_DIR) -j $(WIN_JOBS)
	@ls -l $(WIN_DIR)/Messwirbel-*-win64.zip $(WIN_DIR)/Messwirbel-*-win64.msi

windows-test: windows build
	scripts/windows-test $(WIN_DIR) $(BUILD_DIR)

# The game in the browser: Debian's em++ builds build/web/messwirbel/ (a
# static folder to host) and build/web/messwirbel-web-<version>.zip.
# web-test plays it in headless Chromium and compares the wasm engine with
# the native one (it needs the native build for that).
WEB_DIR ?= build/web
deps-web:
	@scripts/install-deps web
web: deps-web
	scripts/build-web $(WEB_DIR)
web-test: web
	cmake --build $(BUILD_DIR) --target messwirbel-engine-trace messwirbel-sheet-json -j $(JOBS)
	tests/web/run $(WEB_DIR) $(BUILD_DIR)/tools/messwirbel-engine-trace
