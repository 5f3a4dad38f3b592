# Helpers for end-to-end tests: the real executable in a real X server (Xvfb), driven by xdotool.
# Source it, then: e2e_start_x; e2e_launch APP_DIR; ... ; e2e_finish.
# With E2E_WM=openbox the X server runs openbox from Debian, as users meet the program; without
# it, no window manager at all.
set -euo pipefail
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Asks the X server about a window: see xwin.py.
e2e_xwin() { /usr/bin/python3 "$E2E_LIB_DIR/xwin.py" "$@"; }

e2e_start_x() {
  E2E_TMP=$(mktemp -d)
  trap e2e_cleanup EXIT
  e2e_new_x_server
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# Starts an Xvfb on a display it picks itself and waits until a client is served. Two servers
# starting at the same moment can still collide, so one that does not answer is replaced.
# -noreset keeps the server as it is when the probing client leaves: a reset in progress can
# turn the program's connection away.
e2e_new_x_server() {
  [ -n "${E2E_WM_PID:-}" ] && kill "$E2E_WM_PID" 2>/dev/null || true
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null || true
  E2E_XVFB=
  for _ in 1 2 3; do
    : >"$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
      3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB=$!
    for _ in $(seq 100); do [ -s "$E2E_TMP/display" ] && break; sleep 0.05; done
    if [ -s "$E2E_TMP/display" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$E2E_TMP/display")"
      for _ in $(seq 40); do xdpyinfo >/dev/null 2>&1 && { e2e_start_wm; return 0; }; sleep 0.05; done
    fi
    kill "$E2E_XVFB" 2>/dev/null || true
    E2E_XVFB=
  done
  e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Starts the window manager E2E_WM names, if any, with its configuration as Debian installs it,
# and waits until it manages the screen.
e2e_start_wm() {
  E2E_WM_PID=
  case ${E2E_WM:-} in
  "") return 0 ;;
  openbox) ;;
  *) e2e_fail "unknown window manager '$E2E_WM'" ;;
  esac
  mkdir -p "$E2E_TMP/config"
  XDG_CONFIG_HOME="$E2E_TMP/config" openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
  E2E_WM_PID=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  e2e_fail "openbox did not start: $(cat "$E2E_TMP/wm.log")"
}

e2e_cleanup() {
  [ -n "${E2E_APP:-}" ] && kill "$E2E_APP" 2>/dev/null || true
  [ -n "${E2E_WM_PID:-}" ] && kill "$E2E_WM_PID" 2>/dev/null || true
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}

# Starts the program (default ./kolbix) in folder $1 and waits for the main window. A program
# the X server turned away (it ends at once, saying so) is started again on a new server, once.
e2e_launch() {
  local attempt
  # In the sanitizer build the program's leak check needs whole allocation stacks, so that the
  # libraries' memory kept for the process's life is told apart by function (scripts/lsan.supp).
  local asan=${ASAN_OPTIONS:-}
  [ -n "$asan" ] && asan+=:fast_unwind_on_malloc=0
  for attempt in 1 2; do
    # Settings of the test's own: a zoom the user keeps must not change what the tests see.
    (cd "$1" && XDG_CONFIG_HOME="$E2E_TMP/settings" ASAN_OPTIONS=$asan exec "${2:-./kolbix}") \
      >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP=$!
    for _ in $(seq 20); do kill -0 "$E2E_APP" 2>/dev/null || break; sleep 0.05; done
    if ! kill -0 "$E2E_APP" 2>/dev/null && grep -q "could not connect to display" "$E2E_TMP/app.log"; then
      wait "$E2E_APP" || true
      E2E_APP=
      echo "the X server on $DISPLAY turned the program away (attempt $attempt);" \
        "server alive: $(kill -0 "$E2E_XVFB" 2>/dev/null && echo yes || echo no);" \
        "its log: $(cat "$E2E_TMP/xvfb.log")" >&2
      e2e_new_x_server
      continue
    fi
    e2e_wait_window "Kolbix 1.1"
    return 0
  done
  e2e_fail "the program could not connect to any X server: $(cat "$E2E_TMP/app.log")"
}

# The id of the visible window whose title is exactly $1, waiting up to 10 s for it.
e2e_wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id" > "$E2E_TMP/window"
      E2E_WINDOW=$id
      # Mapped is not yet painted: wait until the window shows more than black.
      e2e_wait_brightness "b > 0" 200 200 0 0 >/dev/null || e2e_fail "window '$1' stayed black"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "no window titled '$1'; the program said: $(cat "$E2E_TMP/app.log")"
}

# The id of the program's visible window other than $1, waiting up to 10 s for it: a picture
# viewer, which has no caption to find it by.
e2e_wait_viewer() {
  local viewer
  for _ in $(seq 200); do
    viewer=$(xdotool search --onlyvisible --classname '^kolbix$' | grep -vx "$1" | head -n 1 || true)
    [ -n "$viewer" ] && { echo "$viewer"; return 0; }
    sleep 0.05
  done
  return 1
}

# Moves the pointer to (x, y) of the client area of the current window.
e2e_point() {
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2"
  sleep 0.15
}

e2e_click() {
  e2e_point "$1" "$2"
  xdotool click 1
  sleep 0.2
}

# Mean brightness (0..255) of a rectangle W H X Y of the current window's client area.
e2e_brightness() {
  import -silent -window "$E2E_WINDOW" -crop "${1}x${2}+${3}+${4}" +repage -colorspace Gray \
    -format '%[fx:int(255*mean)]' info:
}

# Waits up to 3 s, on a loaded machine the program may repaint late, until the mean brightness
# b of the rectangle W H X Y (arguments 2 to 5) meets the awk condition $1; prints it.
e2e_wait_brightness() {
  local condition=$1 b
  shift
  for _ in $(seq 30); do
    b=$(e2e_brightness "$@")
    awk -v b="$b" "BEGIN { exit !($condition) }" && { echo "$b"; return 0; }
    sleep 0.1
  done
  echo "$b"
  return 1
}

# Waits for the program to end and checks its exit status.
e2e_expect_exit() {
  local status=0
  for _ in $(seq 100); do kill -0 "$E2E_APP" 2>/dev/null || break; sleep 0.05; done
  wait "$E2E_APP" || status=$?
  E2E_APP=
  [ "$status" -eq "$1" ] || e2e_fail "exit status $status, expected $1; the program said: $(cat "$E2E_TMP/app.log")"
}

# Saves a rectangle W H X Y of the current window's client area to the file $5.
e2e_snap() {
  import -silent -window "$E2E_WINDOW" -crop "${1}x${2}+${3}+${4}" +repage "$5"
}

# The difference between the pictures $2 and $3 in ImageMagick's metric $1: AE counts the
# pixels that differ, RMSE gives the normalized root mean square (0 to 1). compare exits 1 when
# the pictures differ and 2 when it fails; its message must not pass for a figure.
e2e_compare() {
  local out status=0
  out=$(compare -metric "$1" "$2" "$3" null: 2>&1) || status=$?
  [ "$status" -le 1 ] || e2e_fail "compare failed (status $status): $out"
  case $1 in
  RMSE) out=${out#*(}; out=${out%)} ;;
  *) out=${out%% *} ;;
  esac
  [[ $out =~ ^[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$ ]] || e2e_fail "compare gave no figure: $out"
  echo "$out"
}

# Clicks at ($1, $2) of the current window and fails with $4 unless the rectangle $3
# ("W H X Y") then changes in more than 50 pixels within 3 s.
e2e_click_changes() {
  local area=($3) pixels
  e2e_snap "${area[@]}" "$E2E_TMP/before.png"
  e2e_click "$1" "$2"
  for _ in $(seq 30); do
    e2e_snap "${area[@]}" "$E2E_TMP/after.png"
    pixels=$(e2e_compare AE "$E2E_TMP/before.png" "$E2E_TMP/after.png") || exit 1
    awk -v n="$pixels" 'BEGIN { exit !(n + 0 > 50) }' && return 0
    sleep 0.1
  done
  e2e_fail "$4 (only $pixels pixels changed)"
}

# Closes window $1 as its close box does: the window manager's delete request.
e2e_close() {
  e2e_xwin close "$1"
}

# Fails unless the frame of window $1 (by default the current window) lies in the centre of the
# screen's work area, to within 2 pixels.
e2e_expect_centred() {
  local window=${1:-$E2E_WINDOW} offset
  offset=$(e2e_xwin offcentre "$window")
  awk -v o="$offset" 'BEGIN { split(o, d, " "); exit !(d[1] * d[1] <= 4 && d[2] * d[2] <= 4) }' ||
    e2e_fail "the frame of '$(xdotool getwindowname "$window")' lies off the centre by $offset"
  return 0
}
