# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build bench measure install deps clean

PREFIX ?= /usr/local

deps:
	@scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	./build/release/nebulor

test: deps
	cmake --preset test
	cmake --build --preset test
	ctest --preset test

bench: build
	./build/release/bench/nebulor_bench

# Whole-process CPU, timer rates, paints and memory under an X server of its own;
# e.g. make measure MEASURE_ARGS="-n 5 --against main" to judge a change.
MEASURE_ARGS ?=
measure: build
	scripts/measure $(MEASURE_ARGS)

# The program, its desktop entry, icon and AppStream metadata under $(PREFIX).
install: build
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
