# Sourced by the scripts: ensure_packages NAME PACKAGE... installs the Debian
# packages that are missing when run as root, and otherwise names them and fails.
ensure_packages() {
  local name=$1
  shift
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "$name: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "$name: missing Debian packages: ${missing[*]} (run as root, or install them)" >&2
    exit 1
  fi
}
