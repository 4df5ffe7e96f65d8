#!/usr/bin/env bash
# Builds the program and starts it. The user's data (the database sjk.mdb, the layout files,
# khb.xls, the PDF folder) lives in WEXO_HOME, by default the user's data folder
# ~/.local/share/wexo: outside the build folder, so a rebuild from scratch loses none of it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
[[ "$data" = /* ]] || data="$HOME/.local/share"
export WEXO_HOME="${WEXO_HOME:-$data/wexo}"

# Earlier, run.sh kept the data in the build folder: it moves once to the data folder (only
# when that holds no database yet; a file of the same name there is never replaced).
old="$here/build/app"
if [ -f "$old/sjk.mdb" ] && [ ! -e "$WEXO_HOME/sjk.mdb" ]; then
  mkdir -p "$WEXO_HOME"
  shopt -s nullglob nocaseglob
  left=()
  # A database left by a program that did not end cleanly keeps its last writes in -wal.
  for f in "$old"/*.mdb "$old"/*.mdb-wal "$old"/*.mdb-shm "$old"/*.ini "$old"/*.xls "$old"/*.txt "$old"/PDF; do
    [ -e "$f" ] || continue
    if [ -e "$WEXO_HOME/${f##*/}" ] || [ -L "$WEXO_HOME/${f##*/}" ]; then
      left+=("$f")
    else
      mv -n "$f" "$WEXO_HOME/"
    fi
  done
  shopt -u nullglob nocaseglob
  echo "数据已从 $old 移到 $WEXO_HOME" >&2
  if [ ${#left[@]} -gt 0 ]; then
    echo "注意：$WEXO_HOME 中已有同名的文件，以下 ${#left[@]} 个没有移动，仍在 $old 中；删除 build 文件夹（如 rm -rf build）会把它们一起删除，要保留的请先自己移走：" >&2
    printf '  %s\n' "${left[@]}" >&2
  fi
fi
if [ -f "$old/sjk.mdb" ]; then
  echo "注意：$old 中还有旧的数据库 sjk.mdb；程序使用的是 $WEXO_HOME/sjk.mdb（见 README）。" >&2
fi

"$here/scripts/setup.sh" "$here/build"
exec "$here/build/app/wexo"
