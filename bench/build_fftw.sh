#!/bin/sh
# Builds the benches' anchor once into the build tree: FFTW 3.3.10 in single precision from
# Debian's source package (its patches applied), with the SSE2, AVX, AVX2 and AVX-512 codelets
# and FMA, as a static library in <build>/fftw (include/, lib/libfftw3f.a).
# Usage: bench/build_fftw.sh [build directory, default: build]; then configure CMake again.
# The downloads are checked against the SHA-256 sums below before anything is unpacked or run.
# Where it cannot build, the benches fall back to the system FFTW and say so.
set -eu

build_dir=$(cd "${1:-build}" && pwd)
prefix="$build_dir/fftw"
work="$prefix/source"
pool="http://deb.debian.org/debian/pool/main/f/fftw3"
jobs="${FFTW_JOBS:-4}"

fail() {
    echo "build_fftw: $*" >&2
    echo "build_fftw: WARNING: the benches will measure against the system FFTW instead" >&2
    exit 1
}

if [ -f "$prefix/lib/libfftw3f.a" ] && [ -f "$prefix/include/fftw3.h" ]; then
    echo "build_fftw: already built in $prefix"
    exit 0
fi

mkdir -p "$work"
cd "$work"
while read -r sum file; do
    if [ ! -f "$file" ] || ! echo "$sum  $file" | sha256sum -c --status; then
        rm -f "$file"
        curl -fsS --retry 3 -o "$file" "$pool/$file" || fail "cannot download $pool/$file"
        echo "$sum  $file" | sha256sum -c --status || fail "$file does not have the expected SHA-256 sum"
    fi
done <<EOF
5c6a64c8047e33f122fb1eebd4316178e3da86da16de70da0527906adcf22924 fftw3_3.3.10-1.dsc
56c932549852cddcfafdab3820b0200c7742675be92179e59e6215b340e26467 fftw3_3.3.10.orig.tar.gz
a19c2fa4eebb123626a8df89387e3437369d234f68799d3b2c0c9fb84b9ca875 fftw3_3.3.10-1.debian.tar.xz
EOF

rm -rf fftw3-3.3.10
if command -v dpkg-source >/dev/null 2>&1; then
    # The signature cannot be checked without the uploader's key; the pinned sums stand for it.
    dpkg-source -x fftw3_3.3.10-1.dsc fftw3-3.3.10 >unpack.log 2>&1 || fail "dpkg-source could not unpack (see $work/unpack.log)"
else
    # The same unpacking by hand: the upstream tree, Debian's directory, its patches in order.
    tar -xzf fftw3_3.3.10.orig.tar.gz && mv fftw-3.3.10 fftw3-3.3.10 || fail "cannot unpack the sources"
    tar -xJf fftw3_3.3.10-1.debian.tar.xz -C fftw3-3.3.10 || fail "cannot unpack Debian's directory"
    while read -r patch; do
        [ -n "$patch" ] && (cd fftw3-3.3.10 && patch -p1 -s < "debian/patches/$patch") || fail "cannot apply $patch"
    done < fftw3-3.3.10/debian/patches/series
fi

cd fftw3-3.3.10
./configure --prefix="$prefix" --enable-float --enable-sse2 --enable-avx --enable-avx2 --enable-avx512 \
    --enable-fma --enable-static --disable-shared --with-pic --disable-fortran --disable-doc >configure.log 2>&1 ||
    fail "configure failed (see $work/fftw3-3.3.10/configure.log)"
make -j"$jobs" >make.log 2>&1 || fail "make failed (see $work/fftw3-3.3.10/make.log)"
make install >install.log 2>&1 || fail "make install failed (see $work/fftw3-3.3.10/install.log)"
echo "build_fftw: FFTW 3.3.10 with AVX2, AVX-512 and FMA codelets in $prefix; run cmake again to use it"
