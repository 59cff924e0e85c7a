# The two commands of the quick start; both install what is missing and build first.
JOBS ?= $(shell nproc)

.PHONY: deps run test asan bench package format clean

deps:
	@bash scripts/install-deps.sh

run: deps
	cmake --preset release
	cmake --build --preset release --target vantorel
	./build/release/vantorel

test: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release
	@for b in build/release/bench/bench_*; do echo "== $$b"; "$$b"; done
	bash bench/startup.sh

# A .deb of the release build with Debian's hardening flags, in build/package; checked with
# lintian when it is installed.
package: deps
	cmake --preset package
	cmake --build --preset package --target vantorel
	cd build/package && cpack
	@if command -v lintian >/dev/null; then \
		echo "lintian build/package/vantorel_*.deb"; \
		lintian --fail-on error,warning build/package/vantorel_*.deb; \
	fi

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
