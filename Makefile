# Two commands do everything on a fresh Debian machine:
#   make play   installs what is missing, builds a release build and starts the game
#   make test   the same set-up, then a sanitizer build, every test through CTest, and a minute
#               of fuzzing the save loader
# and one the same tests from another compiler and C++ library:
#   make test-clang    built by clang against libc++, the waits through pselect
# and two the Debian packages:
#   make package       builds build-package/sarnwick_<version>_<arch>.deb, its data package
#                      sarnwick-data_<version>_all.deb and the source package: the orig tarball
#                      (the tree without debian/) and debian/
#   make test-package  lintian on them, then (as root) installs them, plays them as a new user,
#                      runs their autopkgtest, purges them; a binNMU built with nocheck; and a
#                      user's own install into ~/.local from the orig tarball
# and three the Windows build, cross-compiled with mingw-w64 and tested under wine:
#   make windows       builds dist/sarnwick-<version>-windows-x64.zip
#   make test-windows  the Windows build's tests under wine
#   make test-windows-package  the zip unpacked and its game played under wine
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

# The Windows build: cross-compiled with mingw-w64 and run under wine (64-bit only, no display).
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix wine wine64 googletest ninja-build dpkg-dev tmux \
	librsvg2-bin icoutils
WINDOWS_BUILD = build-windows
# The zip's program, built as the Debian package's is: it never counts as a build tree, so the
# folder it was built in stays out of it.
WINDOWS_PACKAGE_BUILD = build-windows-package
# SDL2.dll and SDL2_mixer.dll from Debian's sources, built once into build-sdl-windows/.
SDL_WINDOWS = $(CURDIR)/build-sdl-windows/prefix
WINDOWS_CONFIG = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	-DSARNWICK_SDL_WINDOWS=$(SDL_WINDOWS) -DCMAKE_BUILD_TYPE=Release

.PHONY: play test test-clang test-soundtrack test-windows fuzz bench deps build clean package test-package sdl-windows \
	windows test-windows-package web-deps web play-web test-web bench-web ci-deps \
	compile-test compile-clang compile-windows compile-web compile-fuzz

# Each test-* target first builds what it runs with a compile-* target (or windows, package, web),
# which finds it up to date when it was built before: .ci/run builds them ahead, while the tests
# before them run.

deps:
	@sh tools/ensure-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF
	cmake --build build -j $(JOBS) --target sarnwick

play: build
	cd build && ./sarnwick

TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DSARNWICK_SANITIZE=ON -DSARNWICK_TESTS=ON

compile-test: deps
	cmake -S . -B build-test $(TEST_CONFIG)
	cmake --build build-test -j $(JOBS)

test: compile-test
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 600
	$(MAKE) --no-print-directory fuzz

# The game and its tests built by clang against LLVM's C++ library (libc++), sanitizers on, as a
# Mac or FreeBSD builds them, and waiting with pselect as where ppoll is missing (macOS).
# GoogleTest is built from Debian's sources into the build folder, once.
CLANG_PACKAGES = clang libc++-dev libc++abi-dev googletest ninja-build
CLANG_CONFIG = -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/clang-libcxx.cmake -DSARNWICK_WAIT_WITH_PSELECT=ON

compile-clang: deps
	@sh tools/ensure-deps.sh $(CLANG_PACKAGES)
	cmake -S . -B build-clang $(CLANG_CONFIG) $(TEST_CONFIG)
	cmake --build build-clang -j $(JOBS)

test-clang: compile-clang
	cd build-clang && ctest --output-on-failure -j $(JOBS) --timeout 600

# The game and its unit, scripted and play-through tests for Windows, run under wine through
# CTest. The wine prefix lives in the build folder; wine's services start once before the tests.
compile-windows: sdl-windows
	cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_CONFIG) -DSARNWICK_TESTS=ON
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows: compile-windows
	sh tools/wine-prefix.sh start $(CURDIR)/$(WINDOWS_BUILD)/wine-prefix
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600; \
		status=$$?; sh ../tools/wine-prefix.sh stop $(CURDIR)/$(WINDOWS_BUILD)/wine-prefix; \
		exit $$status

# The sound files in SOUNDTRACK_DIR (default lib/) decoded and measured whole: lengths, seams,
# loudness, balance, the level across each loop point, repeats, and the effects' levels, peaks
# and fades. tools/make-soundtrack.sh runs it on what it made.
SOUNDTRACK_DIR ?= $(CURDIR)/lib

test-soundtrack: deps
	@sh tools/ensure-deps.sh libebur128-dev libfftw3-dev
	cmake -S . -B build-soundtrack -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=ON
	cmake --build build-soundtrack -j $(JOBS) --target test_soundtrack
	build-soundtrack/test_soundtrack "$(SOUNDTRACK_DIR)"

sdl-windows: deps
	@sh tools/ensure-deps.sh $(WINDOWS_PACKAGES)
	JOBS=$(JOBS) sh tools/build-sdl-windows.sh build-sdl-windows

# The zip holds a release build like the one test-windows tests, with build-tree saves off.
windows: sdl-windows
	cmake -S . -B $(WINDOWS_PACKAGE_BUILD) $(WINDOWS_CONFIG) -DSARNWICK_TESTS=OFF \
		-DSARNWICK_BUILD_TREE_SAVES=OFF
	cmake --build $(WINDOWS_PACKAGE_BUILD) -j $(JOBS) --target sarnwick
	sh tools/package-windows.sh $(WINDOWS_PACKAGE_BUILD) $(SDL_WINDOWS) dist

test-windows-package: windows
	sh tools/test-windows-package.sh dist/sarnwick-*-windows-x64.zip \
		$(WINDOWS_PACKAGE_BUILD)/package-test

# The save loader under libFuzzer (clang), seeded with the committed save files: the whole load
# (the file in memory) and the parser alone, side by side, each for half the time (a fuzzer keeps
# to one core, so two cores give the minute in half of one). New inputs go to
# build-fuzz/corpus-load and build-fuzz/corpus-parse, findings to build-fuzz/ (crash-*,
# timeout-*, leak-*); the run fails on any.
FUZZ_FLAGS = -timeout=10 -max_len=16384 -print_final_stats=1 -dict=tests/fuzz/save_file.dict \
	-artifact_prefix=$(CURDIR)/build-fuzz/
FUZZ_SEEDS = tests/savegame/corpus tests/savegame/fixtures

compile-fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DSARNWICK_FUZZ=ON -DSARNWICK_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_save_load fuzz_save_parse

fuzz: compile-fuzz
	mkdir -p build-fuzz/corpus-load build-fuzz/corpus-parse
	build-fuzz/fuzz_save_load -max_total_time=$$(( ($(FUZZ_SECONDS) + 1) / 2 )) $(FUZZ_FLAGS) \
		build-fuzz/corpus-load $(FUZZ_SEEDS) & load=$$!; \
	build-fuzz/fuzz_save_parse -max_total_time=$$(( $(FUZZ_SECONDS) / 2 )) $(FUZZ_FLAGS) \
		build-fuzz/corpus-parse $(FUZZ_SEEDS); parse=$$?; \
	wait $$load && [ $$parse -eq 0 ]

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF -DSARNWICK_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	sh tools/run-benchmarks.sh build-bench

# The browser build (emscripten): dist/web/ is the whole static site. Debian's emscripten runs its
# JavaScript tools with the machine's node, which finds their modules only through NODE_PATH; its
# temporary files stay in the build folder.
WEB_ENV = NODE_PATH=/usr/share/nodejs TMPDIR=$(CURDIR)/build-web-tmp
WEB_PORT ?= 8080

web-deps:
	@sh tools/ensure-web-deps.sh

web: web-deps
	mkdir -p build-web-tmp
	sh tools/fetch-debian-sources.sh build-web-src libsdl2-mixer
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF \
		-DSARNWICK_DEBIAN_SOURCES=$(CURDIR)/build-web-src/src
	$(WEB_ENV) cmake --build build-web -j $(JOBS) --target sarnwick sarnwick_dsp sarnwick_music
	rm -rf dist/web
	mkdir -p dist/web/lib
	cp build-web/sarnwick.js build-web/sarnwick.wasm src/platform/web/page/* dist/web/
	cp build-web/sarnwick_dsp.wasm build-web/sarnwick_music.wasm src/platform/web/sound_worklet.js \
		dist/web/
	mkdir -p dist/web/licenses
	cp build-web-src/src/libsdl2-mixer-*/src/codecs/dr_libs/LICENSE dist/web/licenses/dr_libs.txt
	cp LICENSE dist/web/licenses/sarnwick.txt
	cp node_modules/@xterm/xterm/LICENSE dist/web/licenses/xterm.txt
	cp packaging/licenses/MuseScore_General.txt dist/web/licenses/
	cp node_modules/@xterm/xterm/lib/xterm.js node_modules/@xterm/xterm/css/xterm.css dist/web/
	cp lib/*.mp3 lib/*.wav dist/web/lib/
	cp packaging/sarnwick.svg dist/web/
	rsvg-convert -w 192 -h 192 packaging/sarnwick.svg -o dist/web/sarnwick-192.png
	rsvg-convert -w 512 -h 512 packaging/sarnwick.svg -o dist/web/sarnwick-512.png
	node tools/web-caches.mjs dist/web src/platform/web/service_worker.js

play-web: web
	@echo "Sarnwick is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory dist/web

# The scripted tests built with emscripten and run under node, then the page's tests in headless
# Chromium, headless Firefox and WebKit (MiniBrowser under Xvfb), 1.5 x JOBS files side by side.
compile-web: web
	mkdir -p build-web-tmp
	$(WEB_ENV) emcmake cmake -S . -B build-web-test -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=ON
	$(WEB_ENV) cmake --build build-web-test -j $(JOBS)

test-web: compile-web
	cd build-web-test && ctest --output-on-failure -j $(JOBS) --timeout 300
	SARNWICK_WEB_DIST=dist/web SARNWICK_WEB_PROFILES=build-web-tmp/profiles JOBS=$(JOBS) \
		node tests/web/run.mjs

# The page in Chromium, Firefox and WebKit: load times beside a bare xterm.js page, the first
# visit's bytes plain and gzipped; in Chromium its idle CPU and the audio worklet's on the music.
bench-web: web
	SARNWICK_WEB_PROFILES=build-web-tmp/profiles node bench/web/measure_page.mjs dist/web
	SARNWICK_WEB_DIST=dist/web SARNWICK_WEB_PROFILES=build-web-tmp/profiles node bench/web/worklet_cpu.mjs

# Debian's tools build the packages, with only what debian/control asks for.
PACKAGE_TOOLS = dpkg-dev debhelper git xz-utils cmake pkgconf libncurses-dev libsdl2-mixer-dev \
	libgtest-dev libgmock-dev

package:
	@sh tools/ensure-deps.sh $(PACKAGE_TOOLS)
	JOBS=$(JOBS) sh tools/build-package.sh build-package

TEST_PACKAGE_TOOLS = lintian man-db mandoc desktop-file-utils passwd appstream autopkgtest tmux

# The install tests of the sanitizer build, run on the packages' /usr/games/sarnwick and on a
# user's own install into ~/.local.
test-package: package
	@sh tools/ensure-deps.sh $(TEST_PACKAGE_TOOLS)
	cmake -S . -B build-test $(TEST_CONFIG)
	cmake --build build-test -j $(JOBS) --target test_install
	JOBS=$(JOBS) sh tools/test-package.sh build-package build-test

# Every package that any target here installs, in one apt-get, and the page's npm packages: what
# .ci/run needs installed before it runs targets side by side.
ci-deps:
	@sh tools/ensure-web-deps.sh $(CLANG_PACKAGES) $(WINDOWS_PACKAGES) $(PACKAGE_TOOLS) \
		$(TEST_PACKAGE_TOOLS)

clean:
	rm -rf build build-ci build-test build-clang build-bench build-fuzz build-package $(WINDOWS_BUILD) \
		$(WINDOWS_PACKAGE_BUILD) \
		build-sdl-windows build-web build-web-src build-web-test build-web-tmp dist
