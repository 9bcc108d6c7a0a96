# Two entry points: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The build runs make inside make; the folder lines that adds say nothing to a reader.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test asan-test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the game and its data: the tests, benchmarks and fuzzers are for `make test`.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target game
	cd $(BUILD_DIR)/game && ./vosk-adrift

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

asan-test: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DVOSK_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# The build folders go, but not the player's settings, players and scores in their game folders.
clean:
	@scripts/clean.sh $(BUILD_DIR) $(ASAN_DIR)
