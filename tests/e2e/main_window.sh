#!/usr/bin/env bash
# The main window in a real X server: in the centre of the screen at start, the hover highlight,
# a section and back, and "x".
# Usage: main_window.sh APP_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1

e2e_start_x
e2e_launch "$app_dir"
main=$E2E_WINDOW
e2e_expect_centred

# The caption of menu entry 3 ("NOSACĪTIE APZĪMĒJUMI") sits right of its picture at (344, 208).
caption=(150 20 384 210)
dark=$(e2e_brightness "${caption[@]}")
e2e_point 360 224                      # over the picture bt(3)
lit=$(e2e_wait_brightness "b > $dark" "${caption[@]}") ||
  e2e_fail "pointing at bt(3) did not light its caption ($dark -> $lit)"
echo "caption brightness: $dark -> $lit"
e2e_point 381 224                      # the gap between the picture and its caption
e2e_wait_brightness "b == $dark" "${caption[@]}" >/dev/null ||
  e2e_fail "the surface did not clear the highlight"

# "PAR..." opens the about window and hides the main window; "<" brings it back.
e2e_click 360 384
e2e_wait_window "Kolbix 1.1    Par..."
xdotool search --onlyvisible --name '^Kolbix 1.1$' >/dev/null && e2e_fail "the main window stayed visible"
e2e_click 576 20                       # "<"
e2e_wait_window "Kolbix 1.1"
[ "$E2E_WINDOW" = "$main" ] || e2e_fail "the main window came back as another window"

# A zoom step and back leaves the frame where it was, with or without a window manager: over six
# round trips its centre moves by a pixel at most.
centre() { e2e_xwin frame "$main" | awk '{ print ($1 * 2 + $3) / 2, ($2 * 2 + $4) / 2, $3 }'; }
# Waits until the frame's width meets the awk condition $1 on w.
wait_width() {
  local w
  for _ in $(seq 50); do
    w=$(e2e_xwin frame "$main" | awk '{ print $3 }')
    awk -v w="$w" "BEGIN { exit !($1) }" && return 0
    sleep 0.1
  done
  e2e_fail "the frame's width stayed $w, expected $1"
}
read -r cx cy width < <(centre)
for trip in 1 2 3 4 5 6; do
  xdotool key --clearmodifiers ctrl+equal
  wait_width "w > $width"
  xdotool key --clearmodifiers ctrl+minus
  wait_width "w == $width"
  sleep 0.2
  read -r x y _ < <(centre)
  awk -v a="$cx" -v b="$cy" -v x="$x" -v y="$y" \
    'BEGIN { exit !((x - a) ^ 2 <= 1 && (y - b) ^ 2 <= 1) }' ||
    e2e_fail "after $trip zoom round trips the frame's centre moved from ($cx, $cy) to ($x, $y)"
done
echo "frame centre after six zoom round trips: ($x, $y), at first ($cx, $cy)"

e2e_click 606 20                       # "x"
e2e_expect_exit 0
echo "PASS: main window"
