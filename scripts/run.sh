#!/usr/bin/env bash
# Builds the system and runs it from the staging folder against the virtual keyboard: starts
# the keyboard program, the tray program and the device service (headless when there is no
# display), pushes the profile to the keyboard through the companion command, prints what the
# keyboard received, and stops everything it started. The user's own files are not touched:
# everything lives in a fresh folder (or in $PV37_DEMO_HOME).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
stage=build/stage
demo="${PV37_DEMO_HOME:-$(mktemp -d /tmp/pv37-demo-XXXXXX)}"
export XDG_CONFIG_HOME="$demo/config" XDG_RUNTIME_DIR="$demo/run" PV37_HID_BACKEND=virtual
mkdir -p "$XDG_CONFIG_HOME"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
# The registry key the installed systemd unit creates for the service.
mkdir -p "$XDG_CONFIG_HOME/pv37-registry/SOFTWARE/Tolvane PV37"

started=()
stop_started() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_started EXIT

# Waits up to ten seconds for a command to succeed.
await() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "gave up waiting for: $*" >&2
  return 1
}

echo "== data folder: $XDG_CONFIG_HOME/Tolvane PV37"
"$stage/pv37-virtual-keyboard" run &
started+=($!)
await "$stage/pv37-virtual-keyboard" state

# Started first, so the service finds it and starts no second one.
"$stage/pv37-notchlet" &
started+=($!)
await sh -c "'$stage/pv37ctl' status | grep -q 'tray: *running'"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then echo "== no display: the service runs headless"; fi
"$stage/pv37-hid" &
started+=($!)
await sh -c "'$stage/pv37ctl' status | grep -q 'keyboard: *present'"

echo "== status"
"$stage/pv37ctl" status
echo "== apply through the companion"
"$stage/pv37ctl" apply --wait
echo "== what the virtual keyboard received"
"$stage/pv37-virtual-keyboard" state
