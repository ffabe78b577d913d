#!/usr/bin/env bash
# LED Lumbix set-up: installs what is missing, builds, then runs the program or the tests.
#   ./build.sh run    build the program alone (Release, build/program) and start it
#   ./build.sh test   build with warnings as errors and run every test through CTest, then
#                     again under AddressSanitizer/UBSan, then a bounded libFuzzer run; ends
#                     with a summary of every stage
#   ./build.sh fuzz [NAME] [seconds]   fuzz one target of fuzz/ (binary_entry, the default, or
#                     font_file) for that long (no limit by default)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# Debian / Ubuntu packages each command needs.
RUN_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-base-private-dev libwayland-dev libxcb1-dev
    fonts-liberation nlohmann-json3-dev)
FUZZ_PACKAGES=(cmake ninja-build qt6-base-dev qt6-base-private-dev libwayland-dev libxcb1-dev
    nlohmann-json3-dev clang libclang-rt-dev llvm)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" xvfb libx11-dev libxtst-dev dbus-daemon at-spi2-core
    desktop-file-utils appstream dpkg-dev file lintian man-db clang libclang-rt-dev llvm
    gcc python3 iverilog ghdl yosys gcc-avr avr-libc srecord linux-libc-dev openbox mutter
    weston qt6-wayland bash-completion zsh fish librsvg2-bin)

# Logs of package installs and of each test stage.
LOG_DIR=build/logs

# Installs the packages that are missing; apt-get's output goes to a log file.
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    mkdir -p "$LOG_DIR"
    local log=$LOG_DIR/packages.log
    echo "Installing ${#missing[@]} missing packages (with what they need): ${missing[*]}"
    echo "apt-get's output goes to $log"
    if ! { "${sudo[@]}" apt-get update &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}"; } >>"$log" 2>&1; then
        tail -n 15 "$log" >&2
        echo "Installing the packages failed; apt-get's whole output is in $log" >&2
        exit 1
    fi
}

# The window needs a display: an X11 or a Wayland one, or a Qt platform that needs neither.
check_display() {
    case "${QT_QPA_PLATFORM:-}" in
    "" | xcb* | wayland*) ;;
    *) return 0 ;; # offscreen, vnc, ...: Qt draws elsewhere
    esac
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
    cat >&2 <<'EOF'
No display: neither DISPLAY (an X11 display) nor WAYLAND_DISPLAY (a Wayland display) is
set, so the window has nowhere to appear. Run ./build.sh run inside a desktop session, or
over `ssh -X`. ./build.sh test needs no display.
EOF
    exit 1
}

# --- The stages of ./build.sh test, in order, stopping at the first failure. Each is a
# function stage_<name>; its output is shown and copied to $LOG_DIR/<name>.log, from which
# the summary at the end takes its line. To add a stage, write its function, give it a
# title, and list it here.
TEST_STAGES=(ci bench asan fuzz)
declare -A STAGE_TITLE=(
    [ci]="tests, warnings as errors"
    [bench]="benchmark"
    [asan]="tests under ASan, LSan, UBSan"
    [fuzz]="fuzzing (every target in fuzz/)")

stage_ci() {
    cmake --preset ci && cmake --build --preset ci && ctest --preset ci -LE bench
}

# The benchmark prints its tables: figures as ratios, never a pass or fail on speed.
stage_bench() {
    ctest --preset ci -L bench --verbose
}

# The whole suite again, built with AddressSanitizer (leaks too) and UBSan.
stage_asan() {
    cmake --preset asan && cmake --build --preset asan && ctest --preset asan
}

# Every fuzz target under libFuzzer, bounded: the fuzz preset builds them with clang, on the
# project's own libraries built for the fuzzer.
stage_fuzz() {
    configure_fuzz && cmake --build --preset fuzz && ctest --preset fuzz
}

# Configures build/fuzz; a build/fuzz from when fuzz/ was a project of its own gets a new
# cache (its corpora stay).
configure_fuzz() {
    if grep -q '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/fuzz$' build/fuzz/CMakeCache.txt 2>/dev/null; then
        rm -rf build/fuzz/CMakeCache.txt build/fuzz/CMakeFiles
    fi
    cmake --preset fuzz
}

# One line on a stage, read off its log: libFuzzer's counts of runs if any, CTest's summary
# ("100% tests passed, 0 tests failed out of 17") and the tests that failed, or else the
# first line that says what broke.
stage_summary() {
    local log=$1 runs ctest failed
    runs=$(grep -o -E 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" | sed 's/$/;/' | tr '\n' ' ' | sed 's/; *$//' || true)
    ctest=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
    failed=$(sed -n '/The following tests FAILED:/,$p' "$log" |
        sed -n -E 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p' | paste -sd ' ' || true)
    if [ -z "$ctest" ]; then
        ctest=$(grep -m 1 -E 'error:|Error|FAILED:|No tests were found' "$log" || true)
    fi
    echo "${runs:+$runs; }${ctest:-see the log}${failed:+; failed: $failed}"
}

run_test_stages() {
    mkdir -p "$LOG_DIR"
    local stage log start status elapsed verdict failed=0 results=()
    for stage in "${TEST_STAGES[@]}"; do
        if [ "$failed" -ne 0 ]; then
            results+=("$(printf '%-8s %-6s %s' "not run" "$stage" "${STAGE_TITLE[$stage]}")")
            continue
        fi
        log=$LOG_DIR/$stage.log
        echo "=== ./build.sh test, stage $stage: ${STAGE_TITLE[$stage]} (log: $log)"
        start=$SECONDS
        status=0
        "stage_$stage" 2>&1 | tee "$log" || status=$?
        elapsed=$((SECONDS - start))
        verdict=passed
        if [ "$status" -ne 0 ]; then
            verdict=FAILED
            failed=1
        fi
        results+=("$(printf '%-8s %-6s %s, %dm%02ds: %s' "$verdict" "$stage" \
            "${STAGE_TITLE[$stage]}" $((elapsed / 60)) $((elapsed % 60)) "$(stage_summary "$log")")")
    done
    echo
    echo "=== Summary of ./build.sh test (each stage's whole output: $LOG_DIR/<stage>.log)"
    printf '%s\n' "${results[@]}"
    if [ "$failed" -ne 0 ]; then
        echo "FAILED"
        return 1
    fi
    echo "PASSED: every stage"
}

case "${1:-}" in
run)
    check_display
    packages=("${RUN_PACKAGES[@]}")
    # Without an X11 display too, Qt needs its Wayland plugin.
    [ -n "${WAYLAND_DISPLAY:-}" ] && [ -z "${DISPLAY:-}" ] && packages+=(qt6-wayland)
    install_missing "${packages[@]}"
    cmake --preset program >/dev/null
    cmake --build --preset program
    exec ./build/program/bin/ledlumbix
    ;;
test)
    install_missing "${TEST_PACKAGES[@]}"
    run_test_stages
    ;;
fuzz)
    # ./build.sh fuzz [NAME] [seconds]; a number alone is the seconds, for the binary entry.
    target=binary_entry
    seconds=0
    if [ $# -ge 2 ] && ! [[ $2 =~ ^[0-9]+$ ]]; then
        target=${2#fuzz_}
        seconds=${3:-0}
    else
        seconds=${2:-0}
    fi
    case $target in
    binary_entry) options=(-max_len=64) seeds=fuzz/corpus ;;
    # Up to one byte over the 1 MiB limit, with JSON's words to build from.
    font_file) options=(-max_len=1048577 -dict=fuzz/font_file.dict) seeds=fuzz/font_corpus ;;
    *)
        echo "$0 fuzz: no fuzz target '$target'; the targets: binary_entry font_file" >&2
        exit 2
        ;;
    esac
    install_missing "${FUZZ_PACKAGES[@]}"
    configure_fuzz >/dev/null
    cmake --build --preset fuzz --target "fuzz_$target"
    # New inputs go to build/fuzz/corpus-NAME (kept between runs); the seeds are only read.
    mkdir -p "build/fuzz/corpus-$target"
    exec "build/fuzz/fuzz_$target" "${options[@]}" -max_total_time="$seconds" \
        -artifact_prefix=build/fuzz/ "build/fuzz/corpus-$target" "$seeds"
    ;;
*)
    echo "usage: $0 run|test|fuzz [binary_entry|font_file] [seconds]" >&2
    exit 2
    ;;
esac
