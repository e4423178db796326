# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build bench install deps clean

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

# The program, its desktop entry, icon and AppStream metadata under $(PREFIX).
install: build
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
