# Two commands do everything on a fresh Debian machine:
#   make play   installs what is missing, builds a release build and starts the game
#   make test   the same set-up, then a sanitizer build, every test through CTest, and a minute
#               of fuzzing the save loader
# and two the Debian package:
#   make package       builds build-package/sarnwick_<version>_<arch>.deb
#   make test-package  lintian on it, then (as root) installs it, plays it, purges it
# and two the Windows build, cross-compiled with mingw-w64 and tested under wine:
#   make windows       builds dist/sarnwick-<version>-windows-x64.zip
#   make test-windows  the Windows build's tests under wine
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: play test fuzz bench deps build clean package test-package sdl-windows windows test-windows

deps:
	@sh tools/ensure-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF
	cmake --build build -j $(JOBS) --target sarnwick

play: build
	cd build && ./sarnwick

TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DSARNWICK_SANITIZE=ON -DSARNWICK_TESTS=ON

test: deps
	cmake -S . -B build-test $(TEST_CONFIG)
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 600
	$(MAKE) --no-print-directory fuzz

# The save loader under libFuzzer (clang), seeded with the committed save files: the whole load
# (the file in memory) for half the time, then the parser alone. New inputs go to
# build-fuzz/corpus-load and build-fuzz/corpus-parse, findings to build-fuzz/ (crash-*,
# timeout-*, leak-*); the run fails on any.
FUZZ_FLAGS = -timeout=10 -max_len=16384 -print_final_stats=1 -dict=tests/fuzz/save_file.dict \
	-artifact_prefix=$(CURDIR)/build-fuzz/
FUZZ_SEEDS = tests/savegame/corpus tests/savegame/fixtures

fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DSARNWICK_FUZZ=ON -DSARNWICK_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_save_load fuzz_save_parse
	mkdir -p build-fuzz/corpus-load build-fuzz/corpus-parse
	build-fuzz/fuzz_save_load -max_total_time=$$(( ($(FUZZ_SECONDS) + 1) / 2 )) $(FUZZ_FLAGS) \
		build-fuzz/corpus-load $(FUZZ_SEEDS)
	build-fuzz/fuzz_save_parse -max_total_time=$$(( $(FUZZ_SECONDS) / 2 )) $(FUZZ_FLAGS) \
		build-fuzz/corpus-parse $(FUZZ_SEEDS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF -DSARNWICK_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	sh tools/run-benchmarks.sh build-bench

package: deps
	@sh tools/ensure-deps.sh dpkg-dev file
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF
	cmake --build build-package -j $(JOBS)
	rm -f build-package/sarnwick_*.deb
	cd build-package && cpack -G DEB
	@echo "Package: $$(ls build-package/sarnwick_*.deb)"

# The install test program of the sanitizer build, run on the package's /usr/games/sarnwick.
test-package: package
	@sh tools/ensure-deps.sh lintian
	cmake -S . -B build-test $(TEST_CONFIG)
	cmake --build build-test -j $(JOBS) --target test_install
	sh tools/test-package.sh build-package/sarnwick_*.deb build-test/test_install

# SDL2.dll and SDL2_mixer.dll from Debian's sources, built once into build-sdl-windows/.
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix wine wine64 googletest ninja-build dpkg-dev tmux
SDL_WINDOWS = $(CURDIR)/build-sdl-windows/prefix
WINDOWS_CONFIG = -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	-DSARNWICK_SDL_WINDOWS=$(SDL_WINDOWS)
WINE_PREFIX = $(CURDIR)/build-windows/wine-prefix

sdl-windows: deps
	@sh tools/ensure-deps.sh $(WINDOWS_PACKAGES)
	JOBS=$(JOBS) sh tools/build-sdl-windows.sh build-sdl-windows

windows: sdl-windows
	cmake -S . -B build-windows-release $(WINDOWS_CONFIG) -DCMAKE_BUILD_TYPE=Release \
		-DSARNWICK_TESTS=OFF
	cmake --build build-windows-release -j $(JOBS) --target sarnwick
	sh tools/package-windows.sh build-windows-release $(SDL_WINDOWS) dist

# The game and every unit, scripted, sound and play-through test for Windows, run under wine
# through CTest, in a prefix of its own in build-windows/ whose services start once before the
# tests; they are stopped at the end, whatever the outcome.
test-windows: sdl-windows
	cmake -S . -B build-windows $(WINDOWS_CONFIG) -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=ON
	cmake --build build-windows -j $(JOBS)
	sh tools/wine-prefix.sh start $(WINE_PREFIX)
	cd build-windows && ctest --output-on-failure -j $(JOBS) --timeout 300; \
		status=$$?; sh ../tools/wine-prefix.sh stop $(WINE_PREFIX); exit $$status

clean:
	rm -rf build build-test build-bench build-fuzz build-package build-windows \
		build-windows-release build-sdl-windows dist
