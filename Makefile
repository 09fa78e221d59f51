# A thin wrapper over CMake; scripts/install-deps.sh brings what a fresh Debian 12 lacks.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_CONFIGURE = cmake -S . -Wno-dev

.PHONY: all deps build run install test fuzz bench screenshot screenshots package clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	$(CMAKE_CONFIGURE) -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)/release -j $(JOBS)

run: build
	$(BUILD)/release/quillon

# Both programs with their manual pages, desktop entry, icons, MIME type and completion:
# for one user in ~/.local, or as root for everyone in /usr/local; PREFIX=... elsewhere,
# DESTDIR=... to stage them. The MIME and desktop databases of the prefix are brought up
# to date (a package's triggers do this for /usr); icon themes are read without a cache.
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)
install: build
	cmake --install $(BUILD)/release --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then \
	  ! command -v update-mime-database >/dev/null || update-mime-database $(PREFIX)/share/mime; \
	  ! command -v update-desktop-database >/dev/null || update-desktop-database -q $(PREFIX)/share/applications; \
	fi
	@case ":$$PATH:" in *":$(PREFIX)/bin:"*) ;; \
	  *) echo "install: $(PREFIX)/bin is not on your PATH; add it (export PATH=\"$(PREFIX)/bin:\$$PATH\") to run quillon-plot by name" ;; esac

test: deps
	@bash scripts/install-deps.sh screen-reader
	$(CMAKE_CONFIGURE) -B $(BUILD)/test -DCMAKE_BUILD_TYPE=Debug -DQUILLON_TESTS=ON -DQUILLON_SANITIZE=ON
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# libFuzzer over ReadNumber, the formula reader and the plots for FUZZ_SECONDS; a crash, a hang or a
# broken rule stops it with a non-zero status and leaves the input in $(BUILD)/fuzz.
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash scripts/install-deps.sh fuzz
	CC=clang-14 CXX=clang++-14 $(CMAKE_CONFIGURE) -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_FUZZ=ON
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target quillon_fuzz
	mkdir -p $(BUILD)/fuzz/corpus
	cd $(BUILD)/fuzz && QT_PLUGIN_PATH=$$PWD ./fuzz/quillon_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=30 \
	  -print_final_stats=1 -dict=$(CURDIR)/fuzz/numbers.dict corpus $(CURDIR)/fuzz/seeds

bench: deps
	@bash scripts/install-deps.sh bench
	$(CMAKE_CONFIGURE) -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DQUILLON_BENCH=ON
	cmake --build $(BUILD)/bench -j $(JOBS)
	QT_PLUGIN_PATH=$(BUILD)/bench $(BUILD)/bench/bench/quillon_bench
	$(BUILD)/bench/bench/quillon_bench_process
	QT_PLUGIN_PATH=$(BUILD)/bench $(BUILD)/bench/bench/quillon_bench_window

# The README's screenshot of the main window, taken under Xvfb.
screenshot: build
	@bash scripts/install-deps.sh xvfb
	bash scripts/screenshot.sh $(BUILD)/release/quillon docs/main-window.png

# The gallery in docs/gallery: every dialog as it opens and the main window after its
# default plot, rendered offscreen.
screenshots: deps
	$(CMAKE_CONFIGURE) -B $(BUILD)/gallery -DCMAKE_BUILD_TYPE=Release -DQUILLON_GALLERY=ON
	cmake --build $(BUILD)/gallery -j $(JOBS) --target quillon-gallery
	rm -rf docs/gallery
	$(BUILD)/gallery/tools/quillon-gallery docs/gallery

# A release .deb, then checked: contents, dependencies, an installation here that starts,
# and one into a fresh Debian 12.
package: deps
	@bash scripts/install-deps.sh package xvfb
	$(CMAKE_CONFIGURE) -B $(BUILD)/package -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)/package -j $(JOBS)
	rm -f $(BUILD)/package/*.deb
	cd $(BUILD)/package && cpack
	bash scripts/check-package.sh $(BUILD)/package/quillon_*.deb
	bash scripts/check-package-clean.sh $(BUILD)/package/quillon_*.deb

clean:
	rm -rf $(BUILD)
