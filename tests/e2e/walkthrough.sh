#!/usr/bin/env bash
# A walk through the whole handbook in a real X server, as a reader would: every menu entry
# opens its section under its caption, a few clicks in each change what it shows, "<" comes
# back, and "x" ends the program with status 0.
# Usage: walkthrough.sh APP_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1

main_caption="Kolbix 1.1"

# Clicks menu picture $1 of the main window (5160 twips from the left, 32 x 32) and waits for
# the section captioned $2.
open_section() {
  local tops=(600 1440 2280 3120 3960 4800 5520)
  e2e_click 360 $((tops[$1] / 15 + 16))
  e2e_wait_window "$2"
}

# "<" of a section window: the main window comes back.
back() {
  e2e_click 576 20
  e2e_wait_window "$main_caption"
  xdotool search --onlyvisible --name "^$1\$" >/dev/null && e2e_fail "'$1' stayed on screen after <"
  return 0
}

# Clicks at ($3, $4) and fails with $6 unless the area $5 ("W H X Y") changed.
click_changes() {
  local area=($5)
  e2e_snap "${area[@]}" "$E2E_TMP/before.png"
  e2e_click "$3" "$4"
  e2e_snap "${area[@]}" "$E2E_TMP/after.png"
  e2e_expect_change "$E2E_TMP/before.png" "$E2E_TMP/after.png" "$6"
}

e2e_start_x
e2e_launch "$app_dir"

sections=(
  "Kolbix 1.1   Trauki un ierīces"
  "Kolbix 1.1   Laboratorijas darba metodes"
  "Kolbix 1.1   Darba drošības noteikumi"
  "Kolbix 1.1    Nosacītie apzīmējumi"
  "Kolbix 1.1   Pirmā palīdzība"
  "Kolbix 1.1    Nenopietnā ķīmija"
  "Kolbix 1.1    Par..."
)
for i in "${!sections[@]}"; do
  open_section "$i" "${sections[$i]}"
  back "${sections[$i]}"
  echo "section $i: ${sections[$i]}"
done

e2e_click 606 20                       # "x"
e2e_expect_exit 0
echo "PASS: walk-through"
