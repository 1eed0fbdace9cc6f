#!/usr/bin/env bash
# Builds the libraries the core links on Windows (libcurl on Schannel,
# libzip, libsodium, brotli's decoder for the embedded pages) with the MinGW-w64 toolchain, from Debian's own source
# packages, into a static prefix in the machine's build cache, and points
# LINK at it:
#   scripts/build-windows-deps.sh LINK
# Debian packages zlib for MinGW and nothing else. The prefix is keyed by the
# libraries' source versions, the toolchain and this script, so each clone
# on the machine shares one build and a new version builds a new prefix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# LINK itself is not resolved: once it points at a prefix, resolving it
# would name that prefix, and a new one would be linked inside the old.
link="${1:?usage: build-windows-deps.sh LINK}"
link="$(realpath -m "$(dirname "$link")")/$(basename "$link")"
host=x86_64-w64-mingw32
jobs="$(nproc)"
names=(libzip libsodium curl brotli)

packages=(
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake ninja-build make pkg-config
  dpkg-dev autoconf automake libtool ccache
  # The pages are embedded by a tool built for this machine, with its brotli.
  g++ libbrotli-dev
  # The tests run the Windows programs in wine.
  wine wine64
)
"$here/scripts/install-packages.sh" "${packages[@]}"
source "$here/scripts/cache-env.sh"
cache="$bv_cache/windows-deps"
mkdir -p "$cache"
# One builder at a time on the machine; the others wait and reuse its prefix.
exec {lock_fd}>"$cache/lock"
flock "$lock_fd"

# A private package index of the main archive's sources, kept in the cache:
# the system's own lists stay as they are, and the security pocket (whose
# older sources may be gone) is left out.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
if ! apt-get "${apt_opts[@]}" update -qq >/dev/null; then
  # An index fetched before still names versions whose sources are kept.
  compgen -G "$apt_dir/lists/*Sources*" >/dev/null || { echo "no source index" >&2; exit 1; }
  echo "the source index could not be refreshed; using the one fetched before" >&2
fi

source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

versions=()
for name in "${names[@]}"; do
  version="$(source_version "$name")"
  [[ -n "$version" ]] || { echo "no source package for $name" >&2; exit 1; }
  versions+=("$name=$version")
done
toolchain="$here/cmake/mingw-w64.toolchain.cmake"
key="$(bv_cache_key "${BASH_SOURCE[0]}" "$toolchain" "${versions[@]}" \
  "$("$host-g++-posix" --version | head -1)" \
  "$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)")"
prefix="$cache/$key"
work="$prefix.work"
mkdir -p "$prefix/built"

# Unpacks NAME's source and prints its folder.
fetch_source() {
  local name="$1" version="$2" dir="$work/src/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && apt-get "${apt_opts[@]}" source -qq --download-only "$name=$version" >/dev/null &&
    dpkg-source -x ./*.dsc tree >/dev/null)
  echo "$dir/tree"
}

toolchain="$here/cmake/mingw-w64.toolchain.cmake"
cmake_static=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBV_WINDOWS_DEPS="$prefix" -DBUILD_SHARED_LIBS=OFF)
autotools_static=(--host="$host" --prefix="$prefix" --disable-shared --enable-static)
export CC="$host-gcc-posix" CXX="$host-g++-posix" AR="$host-ar" RANLIB="$host-ranlib" \
  STRIP="$host-strip" RC="$host-windres" WINDRES="$host-windres"

build_libzip() {
  cmake -S "$1" -B "$1/out" "${cmake_static[@]}" -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    >/dev/null
  cmake --build "$1/out" -j"$jobs" >/dev/null
  cmake --install "$1/out" >/dev/null
}

build_libsodium() {
  (cd "$1" && { [[ -x configure ]] || ./autogen.sh -s >/dev/null 2>&1; } &&
    ./configure "${autotools_static[@]}" >/dev/null && make -j"$jobs" >/dev/null &&
    make install >/dev/null)
}

build_brotli() {
  cmake -S "$1" -B "$1/out" "${cmake_static[@]}" -DBROTLI_DISABLE_TESTS=ON >/dev/null
  cmake --build "$1/out" -j"$jobs" >/dev/null
  cmake --install "$1/out" >/dev/null
}

build_curl() {
  (cd "$1" && { [[ -x configure ]] || autoreconf -fi >/dev/null 2>&1; } &&
    ./configure "${autotools_static[@]}" --with-schannel --without-openssl --without-gnutls \
      --with-zlib=/usr/$host --without-brotli --without-zstd --without-libpsl \
      --without-libidn2 --without-nghttp2 --without-libssh2 --without-librtmp \
      --disable-ldap --disable-ldaps --disable-manual --disable-docs >/dev/null &&
    make -C lib -j"$jobs" >/dev/null && make -C lib install >/dev/null &&
    make -C include install >/dev/null)
}

for entry in "${versions[@]}"; do
  name="${entry%%=*}" version="${entry#*=}"
  if [[ -e "$prefix/built/$name" ]]; then
    continue
  fi
  echo "$name $version: building"
  start=$SECONDS
  tree="$(fetch_source "$name" "$version")"
  "build_${name}" "$tree"
  touch "$prefix/built/$name"
  echo "$name $version: built in $((SECONDS - start)) s"
done
rm -rf "$work"
# Prefixes of other keys are builds of older versions or of an older script;
# those no clone has used for two weeks go.
touch "$prefix"
find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name apt -mtime +14 -exec rm -rf {} +
mkdir -p "$(dirname "$link")"
ln -sfn "$prefix" "$link"
echo "Windows libraries: $prefix"
