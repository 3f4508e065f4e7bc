# The two commands for a fresh machine:
#   make run    build, then run the saver (or a demo without a display)
#   make test   build, then run every test
# and for installing it:
#   make install [PREFIX=/usr/local] [DESTDIR=]   the programs, stripped, and their files
#   make deb                                      the Debian package, checked by lintian
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local
DESTDIR ?=
DEB_DIR ?= build-deb

.PHONY: all deps configure build test run bench install deb clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# dpkg-buildpackage writes beside the source tree, so the package is built
# from a copy in $(DEB_DIR) and everything it makes stays there.
deb: deps
	@scripts/build-deb.sh $(DEB_DIR) $(JOBS)

clean:
	rm -rf $(BUILD) build-asan $(DEB_DIR)
