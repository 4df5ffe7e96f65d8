#!/usr/bin/env bash
# Runs scripts/run.sh against scratch folders: a copy of it in a scratch tree whose
# scripts/setup.sh and build/app/wexo do nothing, so that only its care of the data an earlier
# run.sh kept in build/app runs. Usage: test_run_sh.sh PATH/TO/run.sh
set -euo pipefail
run_sh="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL ($case): $*" >&2
  failures=$((failures + 1))
}

# A scratch tree for one case: $tree/scripts/run.sh, the old data folder $old and the data
# folder $home (empty, not made).
new_tree() {
  case="$1"
  tree="$scratch/$case"
  old="$tree/build/app"
  home="$tree/home"
  mkdir -p "$tree/scripts" "$old"
  cp "$run_sh" "$tree/scripts/run.sh"
  printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/setup.sh"
  printf '#!/bin/sh\nexit 0\n' >"$old/wexo"
  chmod +x "$tree/scripts/run.sh" "$tree/scripts/setup.sh" "$old/wexo"
}

# The data of an earlier run.sh in a folder: the database, the copy a restore kept of the
# database it replaced, a backup saved as .txt, two layout files, the import workbook and the
# PDF folder with a print in it.
add_data() {
  for f in sjk.mdb sjk-20261216-093000.mdb 备份.txt wexo.ini jzddy.ini khb.xls; do
    echo "$2" >"$1/$f"
  done
  mkdir -p "$1/PDF"
  echo "$2" >"$1/PDF/print.pdf"
}

# Runs the tree's run.sh; its messages go to $said.
run() {
  said="$tree/said.txt"
  if ! WEXO_HOME="$home" "$tree/scripts/run.sh" 2>"$said" >/dev/null; then
    fail "run.sh failed: $(cat "$said")"
  fi
}

# The entries of a folder, one a line, sorted.
entries() { (cd "$1" && ls -A | LC_ALL=C sort); }

# The paths run.sh listed (its lines that start with two spaces), sorted.
listed() { sed -n 's/^  //p' "$said" | LC_ALL=C sort; }

expect_listed() {
  local want
  want="$(printf '%s\n' "$@" | LC_ALL=C sort)"
  [ "$(listed)" = "$want" ] || fail "listed: [$(listed)], expected: [$want]"
}

expect_said() {
  grep -qF -- "$1" "$said" || fail "does not say \"$1\": $(cat "$said")"
}

warning="删除 build 文件夹（如 rm -rf build）会把它们一起删除，要保留的请先自己移走："

# A data folder without a database: everything moves, nothing is listed.
new_tree moved
add_data "$old" old
run
expect_said "数据已从 $old 移到 $home"
[ "$(entries "$home")" = "$(printf '%s\n' PDF jzddy.ini khb.xls sjk-20261216-093000.mdb sjk.mdb wexo.ini 备份.txt)" ] \
  || fail "moved: $(entries "$home")"
[ "$(entries "$old")" = "wexo" ] || fail "left: $(entries "$old")"
grep -q "注意" "$said" && fail "a warning: $(cat "$said")"

# A data folder without a database but with a layout file and a PDF folder of the same names:
# those two stay and are listed.
new_tree same-names
add_data "$old" old
mkdir -p "$home/PDF"
echo new >"$home/wexo.ini"
run
expect_said "数据已从 $old 移到 $home"
expect_said "以下 2 个没有移动，仍在 $old 中；$warning"
expect_listed "$old/PDF" "$old/wexo.ini"
[ "$(cat "$home/wexo.ini")" = new ] || fail "wexo.ini replaced"

# A data folder that already has a database: nothing moves, and everything of the data in
# build/app is listed with the same warning.
new_tree database-there
add_data "$old" old
mkdir -p "$home"
echo new >"$home/sjk.mdb"
run
expect_said "注意：$home 中已有数据库 sjk.mdb"
expect_said "以下 7 个仍在 $old 中；$warning"
expect_listed "$old/PDF" "$old/jzddy.ini" "$old/khb.xls" "$old/sjk.mdb" "$old/备份.txt" "$old/sjk-20261216-093000.mdb" \
  "$old/wexo.ini"
[ "$(entries "$home")" = "sjk.mdb" ] || fail "moved: $(entries "$home")"
[ "$(cat "$home/sjk.mdb")" = new ] || fail "sjk.mdb replaced"

# No data in build/app: nothing is said.
new_tree nothing-there
mkdir -p "$home"
echo new >"$home/sjk.mdb"
run
[ -s "$said" ] && fail "said: $(cat "$said")"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "run.sh: all cases passed"
