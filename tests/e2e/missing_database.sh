#!/usr/bin/env bash
# The program beside no db.mdb, in a real X server: opening the vessels section shows the
# standard run-time error message, and closing it ends the program with status 1.
# Usage: missing_database.sh APP_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1

e2e_start_x
mkdir "$E2E_TMP/app"
cp "$app_dir/kolbix" "$E2E_TMP/app/"
cp -r "$app_dir/dati" "$app_dir/Bildes" "$E2E_TMP/app/"
e2e_launch "$E2E_TMP/app"

e2e_click 360 56                       # bt(0): vessels and devices
e2e_wait_window "Kolbix"
message=$(xdotool getwindowname "$E2E_WINDOW")
[ "$message" = "Kolbix" ] || e2e_fail "expected the message box, found '$message'"
xdotool search --onlyvisible --name '^Kolbix 1.1   Trauki un ierīces$' >/dev/null &&
  e2e_fail "the section showed although its database is missing"
xdotool windowfocus --sync "$E2E_WINDOW" key Return
e2e_expect_exit 1
grep -q "Run-time error '3024'" "$E2E_TMP/app.log" ||
  e2e_fail "the message was not the run-time error 3024: $(cat "$E2E_TMP/app.log")"
echo "PASS: missing database"
