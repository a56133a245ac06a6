#!/bin/sh
# Builds one fuzz target with clang and runs it for a fixed number of executions.
# Usage: fuzz/run_fuzzer.sh <config_reader|description_reader|sample_reader> [runs] [build dir]
set -eu
name=$1
runs=${2:-1000000}
build=${3:-/tmp/build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
case $name in
  config_reader) seeds=$root/tests/data/config ;;
  description_reader) seeds=$root/tests/data/description ;;
  sample_reader) seeds=$root/tests/data/samples ;;
  *) echo "unknown target: $name" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVI_BUILD_FUZZ=ON -DQUORVI_BUILD_TESTS=OFF -DQUORVI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$name"
corpus=$build/corpus/$name
mkdir -p "$corpus"
# The fresh corpus comes first: libFuzzer adds new inputs there, never to the seeds.
exec "$build/bin/fuzz_$name" -runs="$runs" -max_len=4096 -timeout=10 "$corpus" "$seeds"
