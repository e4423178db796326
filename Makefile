# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build bench install deb deps clean

PREFIX ?= /usr/local

deps:
	@scripts/install-deps

# Building, installing and packaging the program need only its build packages.
build:
	@scripts/install-deps --build
	cmake --preset release
	cmake --build --preset release

run: build
	./build/release/nebulor

test: deps
	cmake --preset test
	cmake --build --preset test
	ctest --preset test

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/nebulor_bench

# The program, its desktop entry, icons, AppStream metadata, manual page and
# documents under $(PREFIX).
install: build
	cmake --install build/release --prefix $(PREFIX)

# The Debian package, in build/release/package/.
deb: build
	cpack --preset release

clean:
	rm -rf build
