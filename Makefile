# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build bench measure install uninstall deb deps fuzz clean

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

# libFuzzer targets built with clang, each run for FUZZ_SECONDS on a working copy of
# the committed corpus; new inputs stay in build/fuzz/corpus, crashes in
# build/fuzz/findings. Minimise a finding (-minimize_crash=1) and commit it under
# tests/fuzz/corpus/<target>/, where `make test` replays it.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = number_text core command_line

fuzz:
	@scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/findings/$$t && \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s" && \
	  ./build/fuzz/tests/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/findings/$$t/ build/fuzz/corpus/$$t tests/fuzz/corpus/$$t \
	    || exit 1; \
	done

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/nebulor_bench

# Whole-process CPU, timer rates, paints and memory under an X server of its own,
# and the time to the first window beside a minimal Qt app (../shared/refapp);
# e.g. make measure MEASURE_ARGS="-n 5 --against main" to judge a change.
MEASURE_ARGS ?=
measure: deps
	cmake --preset bench
	cmake --build --preset bench --target nebulor_measure_driver nebulor
	scripts/measure $(MEASURE_ARGS)

# The program, its desktop entry, icons, AppStream metadata, manual page and
# documents under $(PREFIX).
install: build
	cmake --install build/release --prefix $(PREFIX)

# Removes exactly the files the last `make install` put, as CMake recorded them in
# the build's install_manifest.txt; nothing else under $(PREFIX) is touched.
RELEASE_DIR ?= build/release
uninstall:
	@test -f $(RELEASE_DIR)/install_manifest.txt || { \
	  echo "make uninstall: no $(RELEASE_DIR)/install_manifest.txt: nothing was installed from this build" >&2; \
	  exit 1; }
	xargs -d '\n' -r rm -f -- < $(RELEASE_DIR)/install_manifest.txt

# The Debian package, in build/release/package/.
deb: build
	cpack --preset release

clean:
	rm -rf build
