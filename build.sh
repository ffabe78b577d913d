#!/usr/bin/env bash
# LED Lumbix set-up: installs what is missing, builds, then runs the program or the tests.
#   ./build.sh run    build (Release) and start the program
#   ./build.sh test   build with warnings as errors and run every test through CTest, then
#                     again under AddressSanitizer/UBSan, then a bounded libFuzzer run
#   ./build.sh fuzz [seconds]   fuzz the binary entry for that long (no limit by default)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# Debian / Ubuntu packages each command needs.
RUN_PACKAGES=(g++ cmake ninja-build qt6-base-dev fonts-liberation)
FUZZ_PACKAGES=(cmake ninja-build qt6-base-dev clang libclang-rt-dev llvm)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" xvfb xauth libx11-dev libxtst-dev dbus-daemon at-spi2-core
    desktop-file-utils appstream dpkg-dev file clang libclang-rt-dev llvm
    gcc python3 iverilog ghdl openbox weston qt6-wayland)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

case "${1:-}" in
run)
    install_missing "${RUN_PACKAGES[@]}"
    cmake --preset default -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset default
    exec ./build/default/ledlumbix
    ;;
test)
    install_missing "${TEST_PACKAGES[@]}"
    cmake --preset ci
    cmake --build --preset ci
    ctest --preset ci -LE bench
    # The benchmark prints its tables: figures as ratios, never a pass or fail on speed.
    ctest --preset ci -L bench --verbose
    # The whole suite again, built with AddressSanitizer (leaks too) and UBSan.
    cmake --preset asan
    cmake --build --preset asan
    ctest --preset asan
    # The binary entry under libFuzzer, bounded; its own project, built with clang.
    cmake -S fuzz -B build/fuzz -G Ninja
    cmake --build build/fuzz
    ctest --test-dir build/fuzz --output-on-failure --verbose
    ;;
fuzz)
    install_missing "${FUZZ_PACKAGES[@]}"
    cmake -S fuzz -B build/fuzz -G Ninja >/dev/null
    cmake --build build/fuzz
    # New inputs go to build/fuzz/corpus (kept between runs); the seeds are only read.
    mkdir -p build/fuzz/corpus
    exec build/fuzz/fuzz_binary_entry -max_len=64 -max_total_time="${2:-0}" \
        -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/corpus
    ;;
*)
    echo "usage: $0 run|test|fuzz [seconds]" >&2
    exit 2
    ;;
esac
