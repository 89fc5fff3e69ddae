# Tagwright: build, run and test. A bare `make` builds (the target `build`).
BUILD ?= build
CMAKE_FLAGS ?=
INSTALL_DEPS ?= scripts/install-deps

# Every test, benchmark and fuzz target runs through this wrapper: a home,
# XDG folders and TMPDIR of its own, Qt's offscreen platform.
ISOLATED = tests/isolated.sh

# The suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own; any report fails the test that made it. Leaks
# are not judged here (the programs leave some memory to their exit).
ASAN_BUILD ?= build-asan
SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
ASAN_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$(SANITIZE)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE)" "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE)"
ASAN_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Each benchmark in `make bench` ends within BENCH_TIMEOUT seconds; in
# `make bench-quick` (small sizes, no aims checked) within BENCH_QUICK_TIMEOUT.
BENCH_TIMEOUT ?= 1800
BENCH_QUICK_TIMEOUT ?= 120

.DEFAULT_GOAL := build
.PHONY: build run test test-asan configure deps bench bench-quick clean format fuzz disk

# $(call configure,FOLDER,FLAGS[,SOURCE]): sets up the build of SOURCE (the
# whole program unless given) in FOLDER with cmake when FOLDER has none yet or
# was set up with other FLAGS; then from a fresh cache, so that a flag left
# out is gone too.
define configure
@if [ ! -f $(1)/build.ninja ] || [ "$$(cat $(1)/make-cmake-flags 2>/dev/null)" != '$(strip $(2))' ]; then \
  rm -f $(1)/CMakeCache.txt; \
  cmake -S $(or $(3),.) -B $(1) -G Ninja $(2) && printf '%s' '$(strip $(2))' >$(1)/make-cmake-flags; \
fi
endef

# $(call each_bench,FOLDER,TIMEOUT,ENVIRONMENT): runs every benchmark of FOLDER
# in turn through the wrapper, each bounded by TIMEOUT seconds; fails when one
# fails, hangs or crashes, after running the others.
define each_bench
@failed=""; for b in $(1)/bin/bench_*; do \
  [ -x "$$b" ] || continue; \
  $(3) timeout -k 10 $(2) $(ISOLATED) "$$b" || { echo "$$b failed (status $$?)"; failed="$$failed $${b##*/}"; }; \
done; [ -z "$$failed" ] || { echo "failed benchmarks:$$failed"; exit 1; }
endef

build: configure
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/tagwr

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

configure: deps
	$(call configure,$(BUILD),$(CMAKE_FLAGS))

deps:
	@$(INSTALL_DEPS)

test-asan: deps
	$(call configure,$(ASAN_BUILD),$(ASAN_CMAKE_FLAGS))
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && $(ASAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

bench: build
	$(call each_bench,$(BUILD),$(BENCH_TIMEOUT),)

bench-quick: build
	$(call each_bench,$(BUILD),$(BENCH_QUICK_TIMEOUT),BENCH_QUICK=1)

# Tagwright's distribution disk in $(BUILD)/disk.
disk: build
	scripts/make-disk $(BUILD)

# The random editing trial: `make trial SEED=N STEPS=N` replays one seed
# (a fresh one without SEED); with TRIAL_SECONDS it runs fresh seeds one
# after another for that long. A fault is printed with its seed and a short
# sequence that still shows it.
STEPS ?= 1000
.PHONY: trial
trial: build
	$(ISOLATED) $(BUILD)/bin/editing_trial --steps $(STEPS) $(if $(SEED),--seed $(SEED)) \
	  $(if $(TRIAL_SECONDS),--seconds $(TRIAL_SECONDS))

# The trial in the sanitizer build, for TRIAL_SECONDS (60 unless given).
.PHONY: trial-asan
trial-asan: deps
	$(call configure,$(ASAN_BUILD),$(ASAN_CMAKE_FLAGS))
	cmake --build $(ASAN_BUILD) --target editing_trial
	$(ASAN_ENV) $(ISOLATED) $(ASAN_BUILD)/bin/editing_trial --steps $(STEPS) $(if $(SEED),--seed $(SEED)) \
	  --seconds $(or $(TRIAL_SECONDS),60)

# Each fuzz target runs for FUZZ_SECONDS on its seeds and what it found before.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?= szdd profile_file profile_writer html_lexer file_text recovery_snapshot \
  page_check tag_logic page_words
fuzz: deps
	$(call configure,$(FUZZ_BUILD),-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo,fuzz)
	cmake --build $(FUZZ_BUILD)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus_$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s, log in $(FUZZ_BUILD)/fuzz_$$t.log"; \
	  $(ISOLATED) $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	    -artifact_prefix=$(FUZZ_BUILD)/crash_$$t- \
	    $(FUZZ_BUILD)/corpus_$$t fuzz/seeds/$$t >$(FUZZ_BUILD)/fuzz_$$t.log 2>&1; \
	  status=$$?; tail -1 $(FUZZ_BUILD)/fuzz_$$t.log; \
	  [ $$status -eq 0 ] || { echo "fuzz_$$t failed; replay: $(FUZZ_BUILD)/fuzz_$$t" \
	    $$(ls $(FUZZ_BUILD)/crash_$$t-* 2>/dev/null | head -1); exit 1; }; \
	done

format:
	find platform editor installer tools tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)

# The editor's files under PREFIX (DESTDIR before it when given), as
# cmake --install puts them: bin/tagwr, share/tagwright/tagwr.hlp, the desktop
# entry, icons, AppStream data and the manual page.
PREFIX ?= /usr/local
.PHONY: install deb
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package $(DEB_BUILD)/tagwright_VERSION_ARCH.deb, built with
# Debian's hardening flags in a build folder of its own.
DEB_BUILD ?= build-deb
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
DEB_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=$(shell $(DEB_FLAGS) CXXFLAGS) $(shell $(DEB_FLAGS) CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(shell $(DEB_FLAGS) LDFLAGS)"
deb: deps
	$(call configure,$(DEB_BUILD),$(DEB_CMAKE_FLAGS))
	cmake --build $(DEB_BUILD) --target tagwr installed_files
	cd $(DEB_BUILD) && cpack -G DEB

# The package checked: lintian, then unpacked into a scratch folder and
# started there under Xvfb (tests/editor/desktop/tst_desktop_installed.sh).
.PHONY: deb-check
deb-check: deb
	lintian --fail-on error,warning $(DEB_BUILD)/tagwright_*.deb
	tests/x11.sh tests/editor/desktop/tst_desktop_installed.sh --deb $(DEB_BUILD)/tagwright_*.deb

# The soak: the editor on a virtual X11 display with openbox, driven by real
# keys for MINUTES minutes (1 unless given) and killed with SIGKILL at random
# moments; after each restart crash recovery must bring back every changed
# document. SEED and SOAK_STEPS replay the steps of a fault it printed.
MINUTES ?= 1
.PHONY: soak
soak: build
	tests/x11.sh $(BUILD)/bin/soak --minutes $(MINUTES) $(if $(SEED),--seed $(SEED)) \
	  $(if $(SOAK_STEPS),--steps $(SOAK_STEPS))
