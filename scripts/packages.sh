# Sourced by the set-up scripts: install_missing PACKAGE... installs with apt-get the Debian
# packages that are not installed yet. As root it runs apt-get itself; otherwise through sudo
# when sudo may run without asking for a password. Failing both it prints the command to run
# as root and stops the script (it never waits at a password prompt).
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      as_root=(sudo -n)
    else
      {
        echo "缺少软件包：${missing[*]}"
        echo "Missing packages; this needs root (or sudo without a password). Run as root, e.g. with su -c '...' or sudo:"
        echo
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
        echo
        echo "Then run the same command again."
      } >&2
      exit 1
    fi
  fi
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
