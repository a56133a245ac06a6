#!/bin/sh
# Builds one fuzz target with clang and runs it for a fixed number of executions.
# Usage: fuzz/run_fuzzer.sh <target> [runs] [build dir]
# target: config_reader, description_reader, sample_reader, registry_parser or data_file_engine
set -eu
name=$1
runs=${2:-1000000}
build=${3:-/tmp/build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
case $name in
  config_reader) seeds=$root/tests/data/config ;;
  description_reader) seeds=$root/tests/data/description ;;
  sample_reader) seeds=$root/tests/data/samples ;;
  registry_parser) seeds=$root/tests/data/registry ;;
  data_file_engine) seeds=$root/tests/data/description ;;
  *) echo "unknown target: $name" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVI_BUILD_FUZZ=ON -DQUORVI_BUILD_TESTS=OFF -DQUORVI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$name"
corpus=$build/corpus/$name
mkdir -p "$corpus"
# Leaks of the system libraries behind the main window are not the code's under test.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The fresh corpus comes first: libFuzzer adds new inputs there, never to the seeds.
# Further arguments go to libFuzzer (e.g. -fork=1 -ignore_crashes=1 to go on past a crash).
shift $(( $# < 3 ? $# : 3 ))
exec "$build/bin/fuzz_$name" -runs="$runs" -max_len=4096 -timeout=10 "$@" "$corpus" "$seeds"
