#!/usr/bin/env bash
# Installs what bench_followup compares against (python3-pandas) when missing.
set -euo pipefail
if ! /usr/bin/python3 -c 'import pandas' 2>/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends python3-pandas
fi
