#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, and the
# page dependencies from the npm lock file. Safe to run again: it only asks
# apt for what is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_packages=(
  cmake g++ pkg-config ninja-build ccache
  libwebkit2gtk-4.1-dev libgtk-3-dev
  librtaudio-dev libjack-jackd2-dev
  libcurl4-openssl-dev nlohmann-json3-dev libzip-dev libsodium-dev
  libsecret-1-dev libx11-dev libxtst-dev libxi-dev libbrotli-dev
  # Wayland sessions: the compositor's protocols on our own connection
  # (wayland-scanner makes their code), the keymaps of the virtual keyboard.
  libwayland-dev wayland-protocols libxkbcommon-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev
  librsvg2-bin
  # Releases (scripts/release.sh): signing, the .deb's computed dependencies
  # and the Windows installer (NSIS).
  minisign dpkg-dev nsis
)
# What the tests run, and nothing else: the pages are tested in the engine
# that shows them, WebKitGTK, through WebKitWebDriver; curl is the baseline
# the benchmarks measure against.
test_packages=(
  xvfb x11-utils x11-xserver-utils xdotool xclip openbox xcompmgr
  pulseaudio pulseaudio-utils espeak-ng sox
  dbus gnome-keyring libsecret-tools
  webkit2gtk-driver python3-selenium
  # Terminals that dictation pastes into: xterm (Shift+Insert and the
  # primary selection) and a VTE one (Ctrl+Shift+V).
  xterm lxterminal
  # The Wayland desktop of the tests: headless sway with its XWayland,
  # grim for screenshots, wl-clipboard to read the clipboard as a native
  # program does.
  sway xwayland grim wl-clipboard
  # The stand-in tray host the tray icon's test registers with (GDBus from Python).
  python3-gi gir1.2-glib-2.0
  curl
  # The release's checks: its desktop entry, metainfo and icons.
  desktop-file-utils appstream file
  # The fuzz tests (libFuzzer comes with clang).
  clang
  # The Windows syntax check of the shared code (x86_64-w64-mingw32-g++-posix).
  g++-mingw-w64-x86-64
  # KDE Plasma and GNOME Wayland sessions, headless (scripts/with-kwin.sh,
  # scripts/with-mutter.sh): kwin, which brings kglobalaccel, and mutter; the
  # desktop portal with both desktops' backends (the KDE one runs on Qt's
  # Wayland platform); the accessibility bus through which the GNOME test
  # answers the portal's question.
  kwin-wayland qtwayland5 mutter xdg-desktop-portal xdg-desktop-portal-kde
  xdg-desktop-portal-gnome at-spi2-core
)

packages=("${build_packages[@]}")
# The pages build with Node.js and npm; a machine that has them from
# elsewhere keeps its own.
if ! command -v npm >/dev/null 2>&1; then packages+=(nodejs npm); fi
if [[ "${1:-}" == "--with-tests" ]]; then
  packages+=("${test_packages[@]}")
fi

"$here/scripts/install-packages.sh" "${packages[@]}"

# Page dependencies come from the committed lock file only.
"$here/scripts/install-page-deps.sh"
