#!/usr/bin/env bash
# A walk through the whole handbook in a real X server, as a reader would: every menu entry
# opens its section under its caption in the centre of the screen, a few clicks in each change
# what it shows, "<" comes back, Ctrl+F finds a word and opens it, and "x" ends the program
# with status 0.
# Usage: walkthrough.sh APP_DIR [HANDBOOK_DIR]
# With HANDBOOK_DIR (a folder of db.mdb, dati/ and Bildes/, such as a legacy handbook), the
# program is copied beside that handbook and walks through it instead of its own.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1
handbook=${2:-}
tool=$app_dir/kolbix-content

main_caption="Kolbix 1.1"

# Clicks menu picture $1 of the main window (5160 twips from the left, 32 x 32) and waits for
# the section captioned $2.
open_section() {
  local tops=(600 1440 2280 3120 3960 4800 5520)
  e2e_click 360 $((tops[$1] / 15 + 16))
  e2e_wait_window "$2"
  e2e_expect_centred
}

# "<" of a section window: the main window comes back.
back() {
  e2e_click 576 20
  e2e_wait_window "$main_caption"
  xdotool search --onlyvisible --name "^$1\$" >/dev/null && e2e_fail "'$1' stayed on screen after <"
  return 0
}

# Clicks the thumbnail at ($1, $2) of the current window, expects the picture viewer to show
# the picture file $3 (under the application folder), closes it by its close box, and comes
# back to the window captioned $4.
viewer_shows() {
  e2e_click "$1" "$2"
  local viewer
  viewer=$(e2e_wait_viewer "$E2E_WINDOW") || e2e_fail "no picture viewer opened for $3"
  e2e_expect_centred "$viewer"
  import -silent -window "$viewer" -crop 200x200+0+0 +repage "$E2E_TMP/viewer.png"
  convert "$app_dir/$3" -crop 200x200+0+0 +repage "$E2E_TMP/file.png"
  local error
  error=$(e2e_compare RMSE "$E2E_TMP/viewer.png" "$E2E_TMP/file.png") || exit 1
  awk -v e="$error" 'BEGIN { exit !(e + 0 < 0.05) }' ||
    e2e_fail "the viewer does not show $3 (difference $error)"
  echo "viewer shows $3 (difference $error)"
  # A close request that reaches the viewer while it is still being shown can be lost on a
  # loaded machine, as a click on a close box drawn a moment too early would be: ask again each
  # second, for up to ten.
  for _ in $(seq 10); do
    e2e_close "$viewer"
    for _ in $(seq 20); do
      if ! xdotool search --onlyvisible --classname '^kolbix$' | grep -qx "$viewer"; then
        e2e_wait_window "$4"
        return 0
      fi
      sleep 0.05
    done
  done
  e2e_fail "the viewer stayed open"
}

# The name of the picture named by field $1 of record $3 (from 0) of table $2, in whichever
# format the database is.
field() {
  QT_QPA_PLATFORM=offscreen "$tool" dump "$app_dir/db.mdb" "$2" |
    awk -F '\t' -v name="$1" -v row="$3" \
      'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) column = i; next }
       NR == row + 2 { print $column }'
}

vessels() {
  # The fourth entry of the list: its names, picture and description replace the first's.
  e2e_click_changes 100 160 "289 220 328 40" "choosing a vessel changed nothing"
  viewer_shows 584 232 "Bildes/P_Trauki/$(field Picture2 trauki 3)" "$1"
}

rules() {
  local numbers="540 17 72 16"         # both page numbers
  e2e_click_changes 612 420 "$numbers" "turning the page forward changed nothing"
  e2e_click_changes 44 20 "280 160 24 32" "Saturs did not show the contents"
  # The third contents entry, sad(2), finds its section further on in the book.
  e2e_click_changes 156 120 "$numbers" "the contents entry did not turn to its section"
}

# The right page's title and document view, where a chosen method or topic shows.
page="281 354 336 40"

methods() {
  # "Destilācija", the second entry of the list.
  e2e_click_changes 100 100 "$page" "choosing a method changed nothing"
  viewer_shows 280 392 "Bildes/P_Metodes/dest.jpg" "$1"
}

symbols() {
  local ring="281 305 336 96"
  # The warning signs' icon, the second on the chemistry panel, refills the ring.
  e2e_click_changes 66 282 "$ring" "choosing a symbol group changed nothing"
  # The first slot of the ring: its meaning shows inside the ring.
  e2e_click_changes 456 120 "185 201 384 160" "choosing a symbol showed no meaning"
  # The letter-code tab, then the R-phrases' icon: their document covers the ring.
  e2e_click_changes 140 140 "249 185 40 216" "the letter-code tab did not show its panel"
  e2e_click_changes 66 242 "$ring" "choosing a letter-code group changed nothing"
}

# Clicks topic label ($1, $2): the title and the document change.
topic() {
  e2e_click_changes "$1" "$2" "$page" "choosing a topic changed nothing"
}

e2e_start_x
if [ -n "$handbook" ]; then
  mkdir "$E2E_TMP/program"
  cp "$app_dir/kolbix" "$app_dir/kolbix-jet" "$E2E_TMP/program/"
  cp -r "$handbook/db.mdb" "$handbook/dati" "$handbook/Bildes" "$E2E_TMP/program/"
  app_dir=$E2E_TMP/program
fi
e2e_launch "$app_dir"
e2e_expect_centred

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
  case $i in
  0) vessels "${sections[$i]}" ;;
  1) methods "${sections[$i]}" ;;
  2) rules ;;
  3) symbols ;;
  4) topic 80 130 ;;                   # "Ārēja asiņošana"
  5) topic 90 146 ;;                   # "Postulāti"
  esac
  back "${sections[$i]}"
  echo "section $i: ${sections[$i]}"
done

# Ctrl+F on the main window, the words typed without Latvian letters, and Enter: the first hit,
# the method "Titrēšana", opens in its section in place of the one the section opens with.
xdotool windowfocus --sync "$E2E_WINDOW"
xdotool key --clearmodifiers ctrl+f
e2e_wait_window "Kolbix 1.1    Meklēšana"
xdotool type --delay 40 "titresana"
sleep 0.5
xdotool key --clearmodifiers Return
e2e_wait_window "${sections[1]}"
e2e_snap $page "$E2E_TMP/found.png"
back "${sections[1]}"
open_section 1 "${sections[1]}"
e2e_snap $page "$E2E_TMP/opening.png"
pixels=$(e2e_compare AE "$E2E_TMP/found.png" "$E2E_TMP/opening.png") || exit 1
awk -v n="$pixels" 'BEGIN { exit !(n + 0 > 50) }' ||
  e2e_fail "the search's first hit did not open its method (only $pixels pixels differ)"
back "${sections[1]}"
echo "search: Ctrl+F, titresana, Enter opened its method"

e2e_click 606 20                       # "x"
e2e_expect_exit 0
echo "PASS: walk-through"
