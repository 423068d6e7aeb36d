# Entry points; the build itself is CMake's.
BUILD    ?= build
SANITIZE ?= build-sanitize
TSAN     ?= build-tsan
RELEASE  ?= build-release
FUZZ     ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test release sanitize tsan fuzz demo desktop screenshot bench corpus clean

all: build

deps:
	@./tools/deps.sh

build:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIDEDE_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) release

# A packager's plain build: Release, stock flags, warnings only warned.
release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

sanitize: deps
	@cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DZIDEDE_SANITIZE=ON -DZIDEDE_WERROR=ON >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

# The text code under ThreadSanitizer: its tests (layouts on several threads beside Pango's font
# thread) and the benchmark that makes and destroys a layout for each text it opens.
TSAN_OPTIONS = suppressions=$(CURDIR)/tests/text/tsan-suppressions.txt
tsan: deps
	@cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=Debug -DZIDEDE_WERROR=ON -DCMAKE_CXX_FLAGS=-fsanitize=thread \
	  -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(TSAN) -j $(JOBS) --target text_tests bench_text_marks
	@cd $(TSAN) && TSAN_OPTIONS=$(TSAN_OPTIONS) ctest --output-on-failure -j $(JOBS) -R '^text_tests\.'
	@TSAN_OPTIONS=$(TSAN_OPTIONS) FONTCONFIG_FILE=$(CURDIR)/$(TSAN)/tests/fonts.conf $(TSAN)/bench/bench_text_marks \
	  --benchmark_filter=OpenMarks --benchmark_min_time=0.01

# The fuzz targets under libFuzzer with the sanitizers (Clang), each for FUZZ_SECONDS from its seeds;
# what they find grows a corpus of their own in $(FUZZ)/corpus, the seeds stay as committed.
fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIDEDE_FUZZ=ON -DZIDEDE_SANITIZE=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_svg fuzz_preferences
	@mkdir -p $(FUZZ)/corpus/svg $(FUZZ)/corpus/prefs
	@FONTCONFIG_FILE=$(CURDIR)/$(FUZZ)/tests/fonts.conf $(FUZZ)/tests/fuzz/fuzz_svg -max_total_time=$(FUZZ_SECONDS) \
	  $(FUZZ)/corpus/svg tests/data/svg
	@$(FUZZ)/tests/fuzz/fuzz_preferences -max_total_time=$(FUZZ_SECONDS) $(FUZZ)/corpus/prefs tests/data/prefs

demo: deps build
	@$(BUILD)/zidede-host demo --out $(BUILD)/demo

# The desktop host on the demo's labelled drawing (made first when missing).
desktop: deps build
	@[ -f $(BUILD)/demo/demo.svg ] || $(BUILD)/zidede-host demo --out $(BUILD)/demo >/dev/null
	@$(BUILD)/zidede-desktop $(BUILD)/demo/demo.svg

# The README's pictures of the desktop host (the window, the panel, each modal dialog), taken
# offscreen on the demo's drawing with the machine's own fonts.
screenshot: deps build
	@$(BUILD)/zidede-host demo --out $(BUILD)/demo >/dev/null
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/desktop/desktop_screenshot $(BUILD)/demo/demo.svg docs/desktop.png docs

bench: deps build
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_hit_test
	@$(BUILD)/bench/bench_startup
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_tool
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_undo
	@[ ! -x $(BUILD)/bench/bench_desktop ] || FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_desktop
	@$(BUILD)/bench/bench_process_startup
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_memory
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_text_marks

# How well the host keeps SVG artwork from the icon themes and clip art on this machine (a measure, not
# a test): results in $(BUILD)/corpus, the summary on the terminal.
corpus: deps build
	@./tools/svg-corpus-check --build $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(RELEASE) $(FUZZ)
