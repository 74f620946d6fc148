#!/usr/bin/env bash
# Runs the fuzz harnesses of fuzz/ under libFuzzer with AddressSanitizer and UndefinedBehavior-
# Sanitizer, built with clang in a build folder of its own (build-fuzz/).
#
#   scripts/fuzz.sh [-j JOBS | -jJOBS] [SECONDS] [HARNESS...]
#
# Each harness (all of them when none is named) runs SECONDS seconds (default 60), JOBS at a
# time (default half the cores), each input at most 10 s and the process at most 2 GB. It
# starts from the seed corpus fuzz/corpus/<harness>/; what it adds goes to build-fuzz/corpus/,
# what it finds (crash-*, timeout-*, oom-*, leak-*) to build-fuzz/findings/<harness>/, its log to
# build-fuzz/logs/. One line per harness: executions, coverage (cov: edges, ft: features),
# corpus size and findings of this run. The exit status is 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"

jobs=$(( $(nproc) / 2 ))
if [ "$jobs" -lt 1 ]; then jobs=1; fi
case "${1:-}" in
  -j) jobs="${2:-}"; shift 2 || shift ;;
  -j*) jobs="${1#-j}"; shift ;;
esac
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "-j needs a number of jobs: -j 3 or -j3" >&2
  exit 2
fi
seconds=60
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi

harnesses=("$@")
if [ "${#harnesses[@]}" -eq 0 ]; then
  for source in fuzz/*.cpp; do
    name="$(basename "$source" .cpp)"
    case "$name" in FuzzSupport | ConverterReader | ReplayMain) continue ;; esac
    harnesses+=("$name")
  done
fi
for name in "${harnesses[@]}"; do
  if [ ! -f "fuzz/$name.cpp" ]; then
    echo "no harness fuzz/$name.cpp" >&2
    exit 2
  fi
done

bash scripts/install-deps.sh --fuzz

build="$top/build-fuzz"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$top"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DTV_FUZZING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
fi
targets=()
for name in "${harnesses[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" --target "${targets[@]}" >"$build/build.log" 2>&1 || {
  tail -40 "$build/build.log" >&2
  exit 2
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY

# One harness: its run, then its line.
run_one() {
  local name="$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" "$build/logs"
  timeout --kill-after=30 $((seconds + 300)) "$build/fuzz/fuzz_$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$top/fuzz/corpus/$name" >"$log" 2>&1 || true
  local runs coverage found
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)"
  coverage="$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*/[^ ]*' "$log" | tail -1 || true)"
  found="$(find "$findings" -type f | wc -l || true)"
  printf '%-20s %12s executions  %-40s %s findings\n' "$name" "${runs:-?}" "${coverage:-no coverage}" "$found"
}

running=0
for name in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
wait

total="$(find "$build/findings" -type f 2>/dev/null | wc -l)"
if [ "$total" -gt 0 ]; then
  echo "findings in $build/findings/" >&2
  exit 1
fi
