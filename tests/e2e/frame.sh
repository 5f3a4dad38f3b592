#!/usr/bin/env bash
# The window frame under a real window manager (openbox), as users meet it: what the windows ask
# of the title bar, "-" and the restore from the taskbar, a main window moved by the user that is
# found where it was after a visit to a section, and Alt+F4.
# Usage: frame.sh APP_DIR
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
app_dir=$1
export E2E_WM=openbox

# The Motif hints (flags, functions, decorations) of the notebook windows: functions and
# decorations given, the functions move and minimize, the decorations a border and a title.
caption_only="3 12 10"
minimize=(592 20)                      # "-" of every notebook window

expect_caption_only() {
  local hints actions
  hints=$(e2e_xwin motif "$E2E_WINDOW")
  [ "$hints" = "$caption_only" ] ||
    e2e_fail "'$(xdotool getwindowname "$E2E_WINDOW")' asks for the Motif hints '$hints'"
  # The window has a fixed size: no window manager may offer to resize or maximize it.
  # (Asked first: a failing xwin.py must not read as a window that offers nothing.)
  actions=$(e2e_xwin actions "$E2E_WINDOW") || e2e_fail "the window manager's actions cannot be read"
  grep -E "_NET_WM_ACTION_(RESIZE|MAXIMIZE)" <<<"$actions" >/dev/null &&
    e2e_fail "the window manager lets '$(xdotool getwindowname "$E2E_WINDOW")' be resized"
  return 0
}

# Whether window $1 is on screen (its WM_STATE Normal), or minimized (Iconic).
window_state() {
  xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'
}

# Asks the window manager to activate window $1, as a taskbar does, and waits until it is.
activate() {
  xdotool windowactivate "$1" 2>/dev/null
  for _ in $(seq 60); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0; sleep 0.05; done
  e2e_fail "the window manager did not activate '$(xdotool getwindowname "$1")'"
}

# "-" minimizes the current window, and restoring it from the taskbar shows it again where it
# was, showing exactly what it showed (below the window buttons, where the focus moved to "-").
minimize_and_restore() {
  local frame page=(627 393 0 40)
  frame=$(e2e_xwin frame "$E2E_WINDOW")
  e2e_snap "${page[@]}" "$E2E_TMP/shown.png"
  e2e_click "${minimize[@]}"
  for _ in $(seq 60); do [ "$(window_state "$E2E_WINDOW")" = Iconic ] && break; sleep 0.05; done
  [ "$(window_state "$E2E_WINDOW")" = Iconic ] || e2e_fail "\"-\" did not minimize the window"
  [ -z "$(xdotool search --onlyvisible --classname '^kolbix$')" ] ||
    e2e_fail "a window of the program stayed on screen after \"-\""

  activate "$E2E_WINDOW"
  for _ in $(seq 60); do [ "$(window_state "$E2E_WINDOW")" = Normal ] && break; sleep 0.05; done
  [ "$(window_state "$E2E_WINDOW")" = Normal ] || e2e_fail "the window did not come back"
  local pixels
  for _ in $(seq 30); do
    sleep 0.1
    e2e_snap "${page[@]}" "$E2E_TMP/restored.png" 2>/dev/null || continue
    pixels=$(e2e_compare AE "$E2E_TMP/shown.png" "$E2E_TMP/restored.png") || exit 1
    [ "$pixels" = 0 ] && [ "$(e2e_xwin frame "$E2E_WINDOW")" = "$frame" ] && return 0
  done
  e2e_fail "the restored window shows something else ($pixels pixels differ), at" \
    "$(e2e_xwin frame "$E2E_WINDOW") where it was at $frame"
}

# Drags the current window by its title bar by ($1, $2), as a user moves it.
drag_by() {
  local frame
  read -ra frame <<<"$(e2e_xwin frame "$E2E_WINDOW")"
  xdotool mousemove $((frame[0] + frame[2] / 3)) $((frame[1] + 6)) mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove_relative -- $(($1 / 5)) $(($2 / 5))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
}

alt_f4() {
  activate "$E2E_WINDOW"
  xdotool key --clearmodifiers alt+F4
}

e2e_start_x
e2e_launch "$app_dir"
main=$E2E_WINDOW
e2e_expect_centred
expect_caption_only
minimize_and_restore
echo "main window: centred, caption only, minimized and restored"

# The user moves the main window; a visit to a section, centred in its turn, and "<" find the
# main window where the user left it.
read -ra placed <<<"$(e2e_xwin frame "$main")"
drag_by 60 40
read -ra moved <<<"$(e2e_xwin frame "$main")"
[ $((moved[0] - placed[0])) -eq 60 ] && [ $((moved[1] - placed[1])) -eq 40 ] ||
  e2e_fail "dragging the title bar moved the main window from ${placed[*]} to ${moved[*]}"
e2e_click 360 384                      # "PAR..."
e2e_wait_window "Kolbix 1.1    Par..."
e2e_expect_centred
expect_caption_only
minimize_and_restore
e2e_click 576 20                       # "<"
e2e_wait_window "Kolbix 1.1"
for _ in $(seq 30); do [ "$(e2e_xwin frame "$main")" = "${moved[*]}" ] && break; sleep 0.1; done
[ "$(e2e_xwin frame "$main")" = "${moved[*]}" ] ||
  e2e_fail "the main window came back at $(e2e_xwin frame "$main") instead of ${moved[*]}"
echo "a section: centred, caption only, minimized and restored; the moved main window came back where it was"

# Alt+F4 on a section goes back to the main window, as "<" does.
e2e_click 360 56                       # vessels and devices
e2e_wait_window "Kolbix 1.1   Trauki un ierīces"
vessels=$E2E_WINDOW
# The picture viewer keeps its window menu and close box, and Alt+F4 closes it.
e2e_click 584 232
viewer=$(e2e_wait_viewer "$vessels") || e2e_fail "no picture viewer opened"
read -ra hints <<<"$(e2e_xwin motif "$viewer")"
((hints[1] & 32)) && ((hints[2] & 16)) ||
  e2e_fail "the picture viewer asks for the Motif hints '${hints[*]}', without a close box or menu"
e2e_xwin actions "$viewer" | grep -x _NET_WM_ACTION_CLOSE >/dev/null || e2e_fail "the picture viewer cannot be closed"
E2E_WINDOW=$viewer alt_f4
for _ in $(seq 60); do xdotool search --onlyvisible --classname '^kolbix$' | grep -qx "$viewer" || break; sleep 0.05; done
xdotool search --onlyvisible --classname '^kolbix$' | grep -qx "$viewer" && e2e_fail "Alt+F4 did not close the picture viewer"
E2E_WINDOW=$vessels
alt_f4
e2e_wait_window "Kolbix 1.1"
[ "$E2E_WINDOW" = "$main" ] || e2e_fail "Alt+F4 on a section brought back another window"
xdotool search --onlyvisible --name '^Kolbix 1.1   Trauki un ierīces$' >/dev/null &&
  e2e_fail "Alt+F4 left the section on screen"
echo "Alt+F4 closed the picture viewer, and on a section went back to the main window"

# Alt+F4 on the main window ends the program, as "x" does.
alt_f4
e2e_expect_exit 0
echo "PASS: the frame under openbox"
