# What the bench scripts share: the tools they need, installed when missing.
# shellcheck shell=bash

# bc does the scripts' arithmetic on times.
need_bc() {
  command -v bc >/dev/null && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get install -y -qq bc >/dev/null 2>&1 && command -v bc >/dev/null && return 0
  fi
  echo "$(basename "$0"): bc is needed (apt-get install bc)" >&2
  exit 2
}
