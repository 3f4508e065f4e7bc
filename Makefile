# SPDX-License-Identifier: MIT
# The two commands for a fresh machine:
#   make run    build the programs, then run the saver (or a demo without a
#               display); installs only what building and running need
#   make test   build everything, then run every test; installs the test
#               tools as well
# and for Windows:
#   make windows       build-win64/qorscr.scr with the MinGW-w64 cross compiler
#                      (ARCH=i686: the 32-bit one, in build-win32)
#   make test-windows  that, then its tests under Wine (ctest label "wine")
# and for installing it:
#   make install [PREFIX=/usr/local] [DESTDIR=]   the programs, stripped, and
#                                                 their files
#   make deb    the Debian package in build-deb/, checked by lintian
BUILD   ?= build
ARCH    ?= x86_64
WIN_BUILD ?= $(if $(filter i686,$(ARCH)),build-win32,build-win64)
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local
DESTDIR ?=
DEB_DIR ?= build-deb

.PHONY: all configure configure-programs build programs test run bench install deb windows test-windows clean

all: build

# The package installer runs again only when its list changed since it last
# ran for this build tree (and installs only what is missing even then).
$(BUILD)/.deps-run: scripts/install-deps.sh
	@scripts/install-deps.sh run
	@mkdir -p $(BUILD) && touch $@

$(BUILD)/.deps-package: scripts/install-deps.sh
	@scripts/install-deps.sh package
	@mkdir -p $(BUILD) && touch $@

$(BUILD)/.deps-test: scripts/install-deps.sh
	@scripts/install-deps.sh test
	@mkdir -p $(BUILD) && touch $@

$(WIN_BUILD)/.deps-windows: scripts/install-deps.sh
	@scripts/install-deps.sh windows
	@mkdir -p $(WIN_BUILD) && touch $@

configure: $(BUILD)/.deps-test
	@cmake -S . -B $(BUILD) -G Ninja -DQOR_BUILD_TESTS=ON -DQOR_BUILD_BENCH=ON $(CMAKE_FLAGS) >/dev/null

# A build tree made by `make run` builds no tests; one that `make test` made
# keeps them, and `make run` builds only the two programs in either, with
# the help engine that the setup dialog's Help starts.
configure-programs: $(BUILD)/.deps-run
	@test -f $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -G Ninja -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=OFF \
	    $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure-programs
	@cmake --build $(BUILD) -j $(JOBS) --target qorscr qorfract qorhelp desktop_icons

# The Wine tests run the .scr that `make test-windows` builds first.
test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE wine

# The cross build runs qorrc and qorfonts on this machine, built here in
# $(BUILD) first, to make the module's resources and the raster fonts.
# The Windows programs' time stamp, for reproducible builds: the commit's
# time unless SOURCE_DATE_EPOCH is given.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
windows: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
windows: $(WIN_BUILD)/.deps-windows configure-programs
	@cmake --build $(BUILD) -j $(JOBS) --target qorrc qorfonts make_windows_icon
	@cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-$(ARCH).cmake \
	  -DQOR_HOST_QORRC=$(abspath $(BUILD))/tools/rc/qorrc \
	  -DQOR_HOST_QORFONTS=$(abspath $(BUILD))/tools/fonts/qorfonts \
	  -DQOR_HOST_MAKE_WINDOWS_ICON=$(abspath $(BUILD))/resources/make_windows_icon >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)

test-windows: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
test-windows: build windows
	@QOR_WINDOWS_BUILD=$(abspath $(WIN_BUILD)) ctest --test-dir $(BUILD) --output-on-failure -L wine

run: programs
	@scripts/run.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# Builds what the tree is configured for (a tree made by `make install` or
# `make run` has no tests), then installs the programs and their files.
install: configure-programs
	@cmake --build $(BUILD) -j $(JOBS)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# dpkg-buildpackage writes beside the source tree, so the package is built
# from a copy in $(DEB_DIR) and everything it makes stays there.
deb: $(BUILD)/.deps-package
	@scripts/build-deb.sh $(DEB_DIR) $(JOBS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WIN_BUILD) $(DEB_DIR)
