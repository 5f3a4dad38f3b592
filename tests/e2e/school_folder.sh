#!/usr/bin/env bash
# The program started with --handbook from a folder that holds no handbook: the vessels section
# opens with the database, documents and pictures of the school's own folder.
# Usage: school_folder.sh APP_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1

e2e_start_x
mkdir "$E2E_TMP/app" "$E2E_TMP/skola"
cp "$app_dir/kolbix" "$E2E_TMP/app/"
cp -r "$app_dir/db.mdb" "$app_dir/dati" "$app_dir/Bildes" "$E2E_TMP/skola/"
printf '#!/bin/sh\nexec ./kolbix --handbook "%s"\n' "$E2E_TMP/skola" >"$E2E_TMP/app/kolbix-skola"
chmod +x "$E2E_TMP/app/kolbix-skola"
e2e_launch "$E2E_TMP/app" ./kolbix-skola

e2e_click 360 56                       # bt(0): vessels and devices
e2e_wait_window "Kolbix 1.1   Trauki un ierīces"
grep -q "Run-time error" "$E2E_TMP/app.log" &&
  e2e_fail "the section failed: $(cat "$E2E_TMP/app.log")"
echo "PASS: school folder"
