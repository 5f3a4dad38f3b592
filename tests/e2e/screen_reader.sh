#!/usr/bin/env bash
# The program as a screen reader on Linux meets it: through AT-SPI, on an accessibility bus of
# at-spi2-core started for the test on a D-Bus session bus of its own, read and pressed by
# pyatspi (screen_reader.py), which also ends the program as its user would.
# Usage: screen_reader.sh APP_DIR
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1

e2e_start_x
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; e2e_cleanup' EXIT

# Qt speaks AT-SPI when a screen reader is running; here none is, so it is asked to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_launch "$app_dir"
/usr/bin/python3 "$here/screen_reader.py" || e2e_fail "the screen reader's view, above; the program said: $(cat "$E2E_TMP/app.log")"
# The script ended the program by its close button: it must end by itself, and well (in the
# sanitizer build, after its leak check).
e2e_expect_exit 0
echo "PASS"
