#!/bin/sh
# Runs an AT-SPI reading of the program on a private X display and a
# private session bus. Exit 77 (skipped) when either cannot be started.
#   run_atspi_test.sh <velnora executable> <script>
velnora="$1"
script="$2"
# Debian's pyatspi belongs to the system's Python, whatever python3 is first on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in dbus-run-session xvfb-run "$python"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
# libxkbcommon-x11 reads X atom names with strndup past their end, which the
# sanitizer's strict string checks report inside the X connection set-up; the
# program's own code keeps every other check.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
dbus-run-session -- true >/dev/null 2>&1 || { echo "SKIP: no session bus can be started"; exit 77; }
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x900x24" "$python" "$script" "$velnora"
