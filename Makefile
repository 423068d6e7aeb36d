# Entry points; the build itself is CMake's.
BUILD    ?= build
SANITIZE ?= build-sanitize
RELEASE  ?= build-release
JOBS     ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test release sanitize demo bench clean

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

demo: deps build
	@$(BUILD)/zidede-host demo --out $(BUILD)/demo

bench: deps build
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_hit_test
	@$(BUILD)/bench/bench_startup
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD)/tests/fonts.conf $(BUILD)/bench/bench_tool

clean:
	rm -rf $(BUILD) $(SANITIZE) $(RELEASE)
