# Sourced by the build and test scripts (with $here set to the clone):
# what is built once per machine lives outside the clone, keyed by what it
# was built from, so a fresh clone on the same machine reuses it and a fresh
# machine builds it from scratch. BORVANTA_VOICE_CACHE moves the folder.
bv_cache="${BORVANTA_VOICE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/borvanta-voice}"
mkdir -p "$bv_cache"
export BORVANTA_VOICE_CACHE="$bv_cache"

# The compiler cache (ccache, when installed; the builds use it through
# cmake/ProjectDefaults.cmake). Paths under the clone are hashed relative to
# it, so a checkout in another folder hits the same entries; the clone's
# files all look new after a checkout, hence the mtime sloppiness.
export CCACHE_DIR="${CCACHE_DIR:-$bv_cache/ccache}"
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

# Prints a short digest of the given files' contents and extra words: the
# key of a cached build.
bv_cache_key() {
  local files=() words=() arg
  for arg in "$@"; do
    if [[ -f "$arg" ]]; then files+=("$arg"); else words+=("$arg"); fi
  done
  { cat "${files[@]}"; printf '%s\n' "${words[@]}"; } | sha256sum | cut -c1-16
}
