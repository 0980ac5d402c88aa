# Shared by the scripts: installs what is missing from scripts/packages.txt.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
# Checkouts in other folders share ccache hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Compilations with precompiled headers may be cached (keyed by the checksum
# beside each header, see cmake/pch_checksum.sh), and files fresh from a checkout too.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_PCH_EXTSUM="${CCACHE_PCH_EXTSUM:-true}"

ensure_packages() {
  local missing=()
  local pkg
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$ROOT/scripts/packages.txt"
  if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
      echo "Missing packages. Run as root:" >&2
      echo "  apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

# The one test build (build-test): clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, every file compiled once with the fuzzer's
# coverage instrumentation; the unit tests and the fuzz targets link from it
# (with lld); the benchmarks are built too, and scripts/test runs each once
# (run_benchmarks, quick: its targets not judged). Line tables are enough for
# the sanitizers' reports and keep compiling and linking fast, and so does
# compiling the libraries' sources a few together (VSK_UNITY_LIBRARIES, as
# the tests' always are). A folder configured for another compiler is made anew.
TEST_BUILD=build-test
configure_test_build() {
  if [[ -f "$TEST_BUILD/CMakeCache.txt" ]] &&
     ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$TEST_BUILD/CMakeCache.txt"; then
    echo "$TEST_BUILD was configured for another compiler: made anew"
    rm -rf "$TEST_BUILD"
  fi
  cmake -S . -B "$TEST_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only" -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld" \
    -DVSK_SANITIZE=ON -DVSK_BUILD_TESTS=ON -DVSK_BUILD_FUZZ=ON -DVSK_BUILD_BENCH=ON -DVSK_UNITY_LIBRARIES=ON >/dev/null
}

# The build the user runs (build-release): the system's default compiler (GCC
# on Debian 12), Release, as scripts/run makes it; scripts/test builds its
# tests in the same folder ($1 ON), which compiles the program, the worker and
# the libraries alike, and runs them there too. A folder configured for
# clang is made anew.
USER_BUILD=build-release
configure_user_build() {
  if [[ -f "$USER_BUILD/CMakeCache.txt" ]] &&
     grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$USER_BUILD/CMakeCache.txt"; then
    echo "$USER_BUILD was configured for clang: made anew"
    rm -rf "$USER_BUILD"
  fi
  cmake -S . -B "$USER_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVSK_BUILD_TESTS="${1:-OFF}" -DVSK_BUILD_BENCH=OFF -DVSK_BUILD_FUZZ=OFF -DVSK_SANITIZE=OFF >/dev/null
}

export_sanitizer_options() {
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

# run_benchmarks BUILD ARGS...: runs every benchmark program of the build
# (BUILD/bench/bench_*, whichever there are) with the arguments, one after
# the other, each with its time; fails when one of them fails.
run_benchmarks() {
  local build="$1" status=0 b start ms
  shift
  for b in "$build"/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] || continue
    echo "== $(basename "$b")"
    start=$(date +%s%3N)
    "$b" "$@" || { status=1; echo "FAILED: $(basename "$b")"; }
    ms=$(($(date +%s%3N) - start))
    printf '== %s: %d.%d s\n' "$(basename "$b")" $((ms / 1000)) $((ms % 1000 / 100))
  done
  return $status
}

# phase NAME COMMAND...: runs the command and notes how long it took; returns its status.
PHASE_TIMES=()
phase() {
  local name="$1"
  shift
  local start status=0
  start=$(date +%s%3N)
  "$@" || status=$?
  local ms=$(($(date +%s%3N) - start))
  PHASE_TIMES+=("$(printf '%-16s %4d.%d s%s' "$name" $((ms / 1000)) $((ms % 1000 / 100)) \
    "$( ((status)) && echo '   FAILED')")")
  return $status
}

print_phase_times() {
  echo
  echo "Time of each phase:"
  printf '  %s\n' "${PHASE_TIMES[@]}"
}
