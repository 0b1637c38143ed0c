#!/usr/bin/env bash
# Runs the real host on a virtual X display and checks its window there: title, maximised
# state, position and size in physical pixels at 100 % and at 150 %, and the frame's light or
# dark hint.
set -euo pipefail
host=${1:?usage: xvfb_window_check.sh <host binary>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/check.sh" <<'INNER'
set -euo pipefail
host=$1 work=$2 scale=$3 expected=$4 theme=$5 variant=$6
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale GTK_THEME=$theme
export BRONTIVEX_SCREENSHOT=$work/shot-$scale.png BRONTIVEX_QUIT_AFTER_SCREENSHOT=1
# No window manager runs here; the root window advertises the states a desktop's manager
# supports, so Qt records the window's state as it would for one. Nothing moves the window.
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED \
  "_NET_WM_STATE,_NET_WM_STATE_MAXIMIZED_VERT,_NET_WM_STATE_MAXIMIZED_HORZ"
"$host" > "$work/out-$scale.txt" 2>&1 &
pid=$!
# The window exists (hidden) from its opening on, beside Qt's unmapped group leader of the
# same name; wait until a window of that title is shown.
id= info=
for _ in $(seq 1 300); do
  for candidate in $(xwininfo -root -tree 2>/dev/null | awk '/ "Brontivex": / { print $1 }'); do
    info=$(xwininfo -id "$candidate" 2>/dev/null || true)
    if grep -q IsViewable <<<"$info"; then id=$candidate; break 2; fi
  done
  sleep 0.1
done
grep -q IsViewable <<<"$info" || { echo "no shown window titled Brontivex"; cat "$work/out-$scale.txt"; exit 1; }
# Under load the state can follow the mapping by a moment.
for _ in $(seq 1 50); do
  state=$(xprop -id "$id" _NET_WM_STATE)
  grep -q _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state" && break
  sleep 0.1
done
echo "$state"
grep -q _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" || { echo "not maximised vertically"; exit 1; }
grep -q _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state" || { echo "not maximised horizontally"; exit 1; }
# Without a manager to maximise it, the window keeps the geometry the host gave it.
# (xwininfo's -geometry line counts in size-hint increments; these lines are pixels.)
field() { awk -F: -v key="$1" '$1 ~ key { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
geometry="$(field Width)x$(field Height)+$(field 'Absolute upper-left X')+$(field 'Absolute upper-left Y')"
echo "geometry $geometry"
[ "$geometry" = "$expected" ] || { echo "expected geometry $expected"; exit 1; }
# The preference is read without blocking the start, so the hint may follow the first frame.
for _ in $(seq 1 50); do
  hint=$(xprop -id "$id" _GTK_THEME_VARIANT 2>&1 || true)
  grep -q "\"$variant\"" <<<"$hint" && break
  sleep 0.1
done
echo "$hint"
grep -q "\"$variant\"" <<<"$hint" || { echo "expected the $variant frame hint"; exit 1; }
wait "$pid" || { echo "host exited with $?"; cat "$work/out-$scale.txt"; exit 1; }
[ -s "$work/shot-$scale.png" ] || { echo "no screenshot"; exit 1; }
INNER

for run in "1 1280x720+10+10 Adwaita:dark dark" "1.5 1920x1080+15+15 Adwaita light"; do
  set -- $run
  # Xvfb picks a free display itself (-displayfd), so runs beside other X servers never share one.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  status=0
  DISPLAY=":$(head -n1 "$work/display")" timeout 60 bash "$work/check.sh" "$host" "$work" "$@" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  [ "$status" -eq 0 ] || exit "$status"
done
echo "host window checks passed"
