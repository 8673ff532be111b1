# Shared by the run and test commands.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"
configure_and_build() { # dir, target, extra cmake args...
  local dir="$1" target="$2"; shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS" --target "$target"
}
