# Sourced by ./run and ./test: installs what the build needs, then configures and builds.
QUORVI_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
  fonts-dejavu-core python3 sox locales desktop-file-utils
)

# Locales whose decimal point is a comma: the tests check that files read and write the same there.
QUORVI_TEST_LOCALES=(ru_RU de_DE)

quorvi_missing_packages() {
  local missing=()
  for package in "${QUORVI_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  echo "${missing[@]}"
}

quorvi_install_packages() {
  local missing
  missing=$(quorvi_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

quorvi_missing_locales() {
  local missing=() installed
  installed=$(locale -a 2>/dev/null)
  for name in "${QUORVI_TEST_LOCALES[@]}"; do
    grep -qix "$name.utf8" <<<"$installed" || missing+=("$name")
  done
  echo "${missing[@]}"
}

quorvi_make_locales() {
  local missing
  missing=$(quorvi_missing_locales)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing locales. Make them with:" >&2
    for name in $missing; do echo "  sudo localedef -i $name -c -f UTF-8 $name.UTF-8" >&2; done
    exit 1
  fi
  for name in $missing; do
    echo "Making locale $name.UTF-8"
    localedef -i "$name" -c -f UTF-8 "$name.UTF-8"
  done
}

quorvi_build() {
  cmake --preset default
  cmake --build --preset default -j "$(nproc)"
}
