#!/usr/bin/env bash
# The safety test taken in a real X server with the keyboard alone, read through AT-SPI as a
# screen reader reads it (safety_test.py); then `kolbix --test`, as the desktop menu's second
# action starts it, opens the test first.
# Usage: safety_test.sh APP_DIR
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1
seed=4242

e2e_start_x
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; e2e_cleanup' EXIT

"$app_dir/kolbix-content" pdf "$app_dir" test "$E2E_TMP/test.pdf" --seed $seed ||
  e2e_fail "kolbix-content wrote no test"
pdftotext -f "$(pdfinfo "$E2E_TMP/test.pdf" | awk '/^Pages:/ { print $2 }')" "$E2E_TMP/test.pdf" \
  "$E2E_TMP/key.txt"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_launch "$app_dir"
/usr/bin/python3 "$here/safety_test.py" "$app_dir/db.mdb" "$E2E_TMP/key.txt" $seed ||
  e2e_fail "the keyboard run, above; the program said: $(cat "$E2E_TMP/app.log")"
kill "$E2E_APP"
wait "$E2E_APP" 2>/dev/null || true

(cd "$app_dir" && XDG_CONFIG_HOME="$E2E_TMP/settings" exec ./kolbix --test) >"$E2E_TMP/app.log" 2>&1 &
E2E_APP=$!
e2e_wait_window "Kolbix 1.1    Drošības tests"
e2e_expect_centred
xdotool search --onlyvisible --name '^Kolbix 1.1$' >/dev/null && e2e_fail "kolbix --test showed the main window too"
echo "PASS"
