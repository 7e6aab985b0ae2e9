# Two commands do everything on a fresh Debian machine:
#   make play   installs what is missing, builds a release build and starts the game
#   make test   the same set-up, then a sanitizer build and every test through CTest
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench deps build clean

deps:
	@sh tools/ensure-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF
	cmake --build build -j $(JOBS) --target sarnwick

play: build
	cd build && ./sarnwick

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSARNWICK_SANITIZE=ON -DSARNWICK_TESTS=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF -DSARNWICK_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	sh tools/run-benchmarks.sh build-bench

clean:
	rm -rf build build-test build-bench
