# The Debian packages that building, testing, checking and packaging need,
# and a function that installs those of them that are missing. Sourced by
# ./run, ./test, .ci/run and bench/piped_run_vs_cat.sh:
#
#   source .ci/packages.sh
#   ensure_packages build tests     # the groups below, by name
#
# As root, missing packages are installed (`apt-get update` once, then
# `apt-get install -y`); otherwise it stops, naming the `apt-get install` line
# to run. On a system without dpkg it checks nothing.

# A program, from source: ./run.
packages_build=(g++ cmake ninja-build gzip)
# The test suite: ./test. Unit and whole-screen tests (GoogleTest, GoogleMock),
# the end-to-end tests (python3; tmux for a real terminal; head and stty from
# coreutils; less, the pager of the terminal tests) and the manual-page
# rendering of the install test (groff); gcc for the still clock that the
# end-to-end tests preload (tests/still_clock).
packages_tests=(libgtest-dev libgmock-dev python3 tmux coreutils less groff-base gcc)
# The stages of .ci/run beyond the tests: the formatting check (git lists the
# sources; the formatter of the same LLVM as the other tools), clang-tidy,
# fuzzing with libFuzzer and the sanitizers (llvm-16 for the coverage report
# of the same clang), the Debian package (dpkg-shlibdeps) and its check
# (dpkg-deb lists it, lintian).
packages_format=(git clang-format-16)
packages_tidy=(clang-tidy-16)
packages_fuzz=(clang-16 libclang-rt-16-dev llvm-16)
packages_package=(dpkg dpkg-dev lintian)
# The Windows build (the windows presets): the mingw-w64 cross-compiler and
# its binutils (windres for the resources, objdump for the ZIP's check),
# Wine to run what it builds, GoogleTest's sources (googletest, which
# libgtest-dev brings) built for Windows, and groff for the manual pages as
# text in the ZIP; the end-to-end tests run as in the tests group.
packages_windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest python3 tmux groff-base)
# The web page (the web preset): clang-16 for wasm32-wasi with its C and
# C++ libraries and runtime, lld-16 to link, binaryen for the asyncified build
# (wasm-opt), llvm-16 to strip, node and npm (the machine's nodejs brings
# npm; Debian's own is package npm, which that nodejs conflicts with) for the
# terminal widget, the highlighter and the browser drivers
# (web/package-lock.json); the three engines that the tests drive: chromium
# and firefox-esr headless, WebKitGTK's MiniBrowser (libwebkit2gtk-4.1-0)
# through its WebDriver (webkit2gtk-driver) in an X display of its own
# (xvfb). The tests hold the screens against the Linux programs' in tmux,
# built here with g++ and a still clock for them with gcc. LibreOffice
# Calc, headless, opens the page's CSV files as a spreadsheet. What a
# screen reader gets is read through AT-SPI (at-spi2-core, with Debian's
# python3-pyatspi), on a D-Bus session of the test's own (dbus-daemon's
# dbus-run-session, accessibility turned on with libglib2.0-bin's gsettings
# in dconf-service), the browser in an Xvfb display given the keyboard by
# openbox and typed into with xdotool.
packages_web=(clang-16 wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32
  libclang-rt-16-dev-wasm32 lld-16 llvm-16 binaryen nodejs chromium firefox-esr
  webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb g++ gcc tmux libreoffice-calc-nogui
  at-spi2-core python3-pyatspi dbus-daemon libglib2.0-bin dconf-service openbox xdotool)
# The benchmarks: Google Benchmark (the bench preset), the C compiler that
# builds the whole-run timer (bench/piped_run_vs_cat.sh) and strace, which
# counts write calls (bench/terminal_vs_cat.sh).
packages_bench=(gcc libbenchmark-dev strace)

# The package that each tool and library comes from, by the name that the
# CMake files, the presets and the Python of the tests and checks use for it
# (.ci/uses.py lists those names; .ci/run checks each against this map and
# the groups above).
declare -A package_of_use=(
  [CXX]=g++ [C]=gcc [Ninja]=ninja-build [cmake]=cmake [gzip]=gzip
  [GTest]=libgtest-dev [GTest::gtest_main]=libgtest-dev [GTest::gmock]=libgmock-dev
  [benchmark]=libbenchmark-dev [benchmark::benchmark]=libbenchmark-dev
  [Python3]=python3 [tmux]=tmux [head]=coreutils [stty]=coreutils [groff]=groff-base
  [llvm-profdata]=llvm-16 [llvm-cov]=llvm-16 [clang++-16]=clang-16
  [dpkg-shlibdeps]=dpkg-dev [dpkg-deb]=dpkg [lintian]=lintian
  [x86_64-w64-mingw32-g++-posix]=g++-mingw-w64-x86-64-posix
  [x86_64-w64-mingw32-gcc-posix]=g++-mingw-w64-x86-64-posix
  [x86_64-w64-mingw32-windres]=binutils-mingw-w64-x86-64
  [x86_64-w64-mingw32-objdump]=binutils-mingw-w64-x86-64 [wine]=wine
  [node]=nodejs [npm]=nodejs [wasm-opt]=binaryen [llvm-strip-16]=llvm-16 [chromium]=chromium
  [firefox-esr]=firefox-esr [WebKitWebDriver]=webkit2gtk-driver [Xvfb]=xvfb
  [soffice]=libreoffice-calc-nogui
  [python3]=python3 [dbus-run-session]=dbus-daemon [gsettings]=libglib2.0-bin [openbox]=openbox [xdotool]=xdotool
)

# The packages of the named groups, one a line.
packages_of() {
  local group
  for group in "$@"; do
    declare -p "packages_$group" > /dev/null 2>&1 || { echo "no package group: $group" >&2; return 1; }
    local -n list="packages_$group"
    printf '%s\n' "${list[@]}"
  done
}

# Installs the packages of the named groups that are not installed.
ensure_packages() {
  packages_of "$@" > /dev/null || exit 2
  command -v dpkg-query > /dev/null || return 0
  local wanted installed missing=() package
  mapfile -t wanted < <(packages_of "$@" | sort -u)
  # "name ii " a line for each installed package (dpkg-query fails when it
  # knows one of the names not at all).
  installed=$'\n'$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2> /dev/null || true)$'\n'
  for package in "${wanted[@]}"; do
    [[ $installed == *$'\n'"$package ii "$'\n'* ]] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages; install them as root with:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "installing ${missing[*]} (apt-get update, then apt-get install -y)" >&2
  local log
  log=$(mktemp)
  if ! { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } \
      > "$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "could not install ${missing[*]}" >&2
    exit 1
  fi
  rm -f "$log"
}
