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
# when that holds no database yet; a file of the same name there is never replaced). Whatever
# of it stays in the build folder is listed, since deleting build/ would delete it.
old="$here/build/app"
# The data in the old folder: databases (a database left by a program that did not end cleanly
# keeps its last writes in -wal), kept copies, layout files, workbooks and the PDF folder, each
# name ended by a NUL.
old_data() {
  shopt -s nullglob nocaseglob
  local f
  for f in "$old"/*.mdb "$old"/*.mdb-wal "$old"/*.mdb-shm "$old"/*.ini "$old"/*.xls "$old"/*.txt "$old"/PDF; do
    [ -e "$f" ] && printf '%s\0' "$f"
  done
  shopt -u nullglob nocaseglob
}
moved=false
if [ -f "$old/sjk.mdb" ] && [ ! -e "$WEXO_HOME/sjk.mdb" ]; then
  mkdir -p "$WEXO_HOME"
  while IFS= read -r -d '' f; do
    if [ ! -e "$WEXO_HOME/${f##*/}" ] && [ ! -L "$WEXO_HOME/${f##*/}" ]; then
      mv -n "$f" "$WEXO_HOME/"
    fi
  done < <(old_data)
  echo "数据已从 $old 移到 $WEXO_HOME" >&2
  moved=true
fi
mapfile -t -d '' left < <(old_data)
if [ ${#left[@]} -gt 0 ] && { [ -e "$WEXO_HOME/sjk.mdb" ] || [ -L "$WEXO_HOME/sjk.mdb" ]; }; then
  if $moved; then
    echo -n "注意：$WEXO_HOME 中已有同名的文件，以下 ${#left[@]} 个没有移动，仍在 $old 中；" >&2
  else
    echo -n "注意：$WEXO_HOME 中已有数据库 sjk.mdb，程序使用的是它，$old 中的数据没有移过去（见 README）：以下 ${#left[@]} 个仍在 $old 中；" >&2
  fi
  echo "删除 build 文件夹（如 rm -rf build）会把它们一起删除，要保留的请先自己移走：" >&2
  printf '  %s\n' "${left[@]}" >&2
fi

"$here/scripts/setup.sh" "$here/build"
exec "$here/build/app/wexo"
