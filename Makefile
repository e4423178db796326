# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build bench deps clean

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

clean:
	rm -rf build
