#!/usr/bin/env bash
# The game auto-switch's scenario on the desktops CI cannot run: KDE Plasma's KWin
# (kwin_wayland --virtual) and GNOME Shell (gnome-shell --headless) with our extension. In a
# session of its own, a native Wayland window and then an X11 window take the focus, and
# `pv37ctl foreground` must name each. Needs a build (build/) and the desktop installed:
#     apt-get install kwin-wayland      # or: gnome-shell
# Not part of CI: each desktop is some 140 packages.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
ctl="$build/stage/pv37ctl"
wayland_window="$build/tests/pv37-wayland-window"
x11_window="$build/tests/pv37-x11-window"
for program in "$ctl" "$wayland_window" "$x11_window"; do
  [ -x "$program" ] || { echo "missing $program: build first (cmake --build $build)"; exit 2; }
done

# Runs inside a fresh session bus; $1 is the desktop's name, the rest starts its compositor.
scenario() {
  local desktop=$1
  shift
  local runtime
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-pv37
  unset DISPLAY SWAYSOCK HYPRLAND_INSTANCE_SIGNATURE
  "$@" > "$runtime/compositor.log" 2>&1 &
  local compositor=$!
  for _ in $(seq 100); do [ -S "$runtime/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
  local failed=0
  check() {
    local expected=$1 answer
    answer=$("$ctl" foreground || true)
    echo "$answer" | sed "s/^/  /"
    if echo "$answer" | grep -q "match name:  $expected\$"; then
      echo "$desktop: $expected named: ok"
    else
      echo "$desktop: $expected not named: FAILED"
      failed=1
    fi
  }
  "$wayland_window" pv37.test.native > /dev/null &
  local native=$!
  sleep 2
  check pv37-wayland-window
  # The compositor's X server; both desktops export DISPLAY to the programs they start, so
  # it is taken from the compositor's log or the first free display.
  export DISPLAY=${XWAYLAND_DISPLAY:-:$(ls /tmp/.X11-unix | sed -n 's/^X//p' | sort -n | tail -1)}
  "$x11_window" pv37-x11 > /dev/null &
  local x11=$!
  sleep 2
  check pv37-x11-window
  kill "$native" "$x11" "$compositor" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$runtime"
  return $failed
}
export -f scenario
export ctl wayland_window x11_window

status=0
if command -v kwin_wayland > /dev/null; then
  dbus-run-session -- bash -c 'scenario kwin kwin_wayland --virtual --xwayland --socket wayland-pv37' || status=1
else
  echo "kwin: kwin_wayland is not installed; skipped"
fi
if command -v gnome-shell > /dev/null; then
  data=$(mktemp -d)
  cmake --install "$build" --prefix "$data" --component gnome-extension > /dev/null
  version=$(gnome-shell --version | grep -o '[0-9]*' | head -1)
  uuid=pv37-foreground@tolvane
  [ "$version" -lt 45 ] && uuid=pv37-foreground-legacy@tolvane
  # The extension is found in the data folders and enabled before the Shell starts.
  XDG_DATA_DIRS="$data/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" uuid=$uuid \
    dbus-run-session -- bash -c \
    'gsettings set org.gnome.shell enabled-extensions "[\"$uuid\"]" &&
     scenario gnome gnome-shell --headless --wayland --virtual-monitor 1280x720 --wayland-display wayland-pv37' ||
    status=1
  rm -rf "$data"
else
  echo "gnome: gnome-shell is not installed; skipped"
fi
exit $status
