# The two commands of the README: `make play` and `make test`. Each installs what is missing,
# configures, builds and runs.

BUILD     ?= build
ASAN      ?= build-asan
# Seconds each fuzz target runs in `make test` (about a minute in all) and in `make fuzz`.
FUZZ_SECONDS ?= 6
JOBS      ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: deps build play test test-dev test-asan asan-configure bench fuzz fuzz-run format clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play.sh

test: test-dev test-asan

test-dev: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The sanitizer build is made with clang and carries the fuzzer's coverage hooks, so the same
# objects serve the tests and the fuzz targets (no third build). A cache made by another
# compiler is started again.
$(ASAN)/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DINKBLADE_SANITIZE=ON -DINKBLADE_FUZZ=ON -DINKBLADE_BENCH=OFF

asan-configure: deps
	@grep -qs 'CMAKE_CXX_COMPILER:.*clang' $(ASAN)/CMakeCache.txt && \
	  grep -qs 'INKBLADE_FUZZ:BOOL=ON' $(ASAN)/CMakeCache.txt || rm -rf $(ASAN)
	@$(MAKE) --no-print-directory $(ASAN)/CMakeCache.txt

test-asan: asan-configure
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 900
	@$(MAKE) --no-print-directory fuzz-run

bench: build
	$(BUILD)/inkblade-bench

# Seeds: the shipped content the targets read, plus the files in fuzz/corpus/<target>.
FUZZ_SEEDS_LevelContentFuzz = content/levels
FUZZ_SEEDS_CatalogueFuzz = content/catalogue.d
FUZZ_SEEDS_StringTableFuzz = content/texts
FUZZ_SEEDS_AnimationContentFuzz = content/skeletons content/timelines
FUZZ_SEEDS_JsonTextFuzz = content/texts content/ui/flow

fuzz: asan-configure
	cmake --build $(ASAN) -j $(JOBS) --target inkblade_fuzzers
	@$(MAKE) --no-print-directory fuzz-run

# Runs each fuzz target of the sanitizer build for FUZZ_SECONDS; a crash fails the run.
fuzz-run:
	@total=0; for f in $(ASAN)/*Fuzz; do \
	  name=$$(basename $$f); mkdir -p $(ASAN)/corpus/$$name; \
	  seeds="$$(test -d fuzz/corpus/$$name && echo fuzz/corpus/$$name)"; \
	  case $$name in \
	    LevelContentFuzz) seeds="$$seeds $(FUZZ_SEEDS_LevelContentFuzz)";; \
	    CatalogueFuzz) seeds="$$seeds $(FUZZ_SEEDS_CatalogueFuzz)";; \
	    StringTableFuzz) seeds="$$seeds $(FUZZ_SEEDS_StringTableFuzz)";; \
	    AnimationContentFuzz) seeds="$$seeds $(FUZZ_SEEDS_AnimationContentFuzz)";; \
	    JsonTextFuzz) seeds="$$seeds $(FUZZ_SEEDS_JsonTextFuzz)";; \
	  esac; \
	  ASAN_OPTIONS=detect_leaks=0 $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $(ASAN)/corpus/$$name $$seeds > $(ASAN)/corpus/$$name.log 2>&1 || { tail -n 60 $(ASAN)/corpus/$$name.log; exit 1; }; \
	  runs=$$(sed -n 's/^stat::number_of_executed_units: *//p' $(ASAN)/corpus/$$name.log); \
	  echo "== $$name: $$runs executions in $(FUZZ_SECONDS) s, no crash"; \
	  total=$$((total + $${runs:-0})); \
	done; echo "== fuzzing: $$total executions in all, no crash"

format:
	find src tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN)
