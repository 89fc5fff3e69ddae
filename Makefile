# Tagwright: build, run and test.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build configure deps bench clean format fuzz disk

run: build
	$(BUILD)/bin/tagwr

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

build: configure
	cmake --build $(BUILD)

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

deps:
	@scripts/install-deps

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done; true

# Tagwright's distribution disk in $(BUILD)/disk.
disk: build
	scripts/make-disk $(BUILD)

# Each fuzz target runs for FUZZ_SECONDS on its seeds and what it found before.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz: deps
	@test -f $(FUZZ_BUILD)/build.ninja || cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD)
	@for t in szdd profile_file; do \
	  mkdir -p $(FUZZ_BUILD)/corpus_$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s, log in $(FUZZ_BUILD)/fuzz_$$t.log"; \
	  $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	    -artifact_prefix=$(FUZZ_BUILD)/crash_$$t- \
	    $(FUZZ_BUILD)/corpus_$$t fuzz/seeds/$$t >$(FUZZ_BUILD)/fuzz_$$t.log 2>&1; \
	  status=$$?; tail -1 $(FUZZ_BUILD)/fuzz_$$t.log; \
	  [ $$status -eq 0 ] || { echo "fuzz_$$t failed"; exit 1; }; \
	done

format:
	find platform editor installer tools tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
