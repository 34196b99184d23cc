#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. When no other serial port is set up
# (no settings file yet, or its "Com" is 50, or names a port whose device is missing), the virtual
# instrument is started on COM50 beside the program and stopped when the program quits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh >/dev/null

program=build/vexopc
instrument=build/tools/vexo-instrument
virtual_com=50

# Without a display: say so, then run a short kinetics acquisition offscreen against a virtual
# instrument of its own, and leave its data file and a picture of its window in a folder.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  "$program" || true
  folder="$PWD/build/acquisition-sans-affichage"
  echo "Acquisition cinétique de démonstration, sans affichage, dans $folder :"
  exec "$program" --acquisition-cinetique "$folder"
fi

documents_folder() {
  local dirs="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs" line
  if [ -f "$dirs" ]; then
    line=$(grep -E '^XDG_DOCUMENTS_DIR=' "$dirs" | tail -n 1 || true)
    if [ -n "$line" ]; then
      line=${line#XDG_DOCUMENTS_DIR=}
      line=${line//\"/}
      echo "${line//\$HOME/$HOME}"
      return
    fi
  fi
  echo "$HOME/Documents"
}

# Value of `key` in `section` of an INI file (names without regard to case, CR LF or LF).
ini_value() {
  awk -v section="$2" -v key="$3" '
    { sub(/\r$/, "") }
    /^\[.*\]$/ { current = tolower(substr($0, 2, length($0) - 2)); next }
    current == tolower(section) {
      i = index($0, "=")
      if (i > 0 && tolower(substr($0, 1, i - 1)) == tolower(key)) { value = substr($0, i + 1) }
    }
    END { print value }' "$1"
}

# The device of COMn: the [Ports] section when there is one, else the default map.
port_device() {
  local settings=$1 n=$2
  if grep -qiE '^\[ports\][[:space:]]*$' "$settings"; then
    ini_value "$settings" Ports "COM$n"
  elif [ "$n" -ge 1 ] && [ "$n" -le 16 ]; then echo "/dev/ttyS$((n - 1))"
  elif [ "$n" -ge 17 ] && [ "$n" -le 32 ]; then echo "/dev/ttyUSB$((n - 17))"
  elif [ "$n" -ge 33 ] && [ "$n" -le 48 ]; then echo "/dev/ttyACM$((n - 33))"
  fi
}

settings="$(documents_folder)/Kurvana/vexo.ini"
want_virtual=0
if [ ! -f "$settings" ]; then
  want_virtual=1
else
  com=$(ini_value "$settings" Spectro Com)
  if ! [[ "$com" =~ ^[0-9]+$ ]] || [ "$com" -eq "$virtual_com" ]; then
    want_virtual=1
  else
    device=$(port_device "$settings" "$com")
    if [ -z "$device" ] || [ ! -e "$device" ]; then want_virtual=1; fi
  fi
fi

if [ "$want_virtual" -eq 0 ]; then
  echo "Voie série COM$com ($device) réglée dans $settings : pas d'instrument virtuel."
  exec "$program"
fi

runtime_folder() {
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then echo "$XDG_RUNTIME_DIR"
  elif [ -d "/run/user/$(id -u)" ]; then echo "/run/user/$(id -u)"
  else echo "/tmp/runtime-$(id -un)"
  fi
}

link="$(runtime_folder)/vexo-instrument"
if [ -f "$settings" ] && grep -qiE '^\[ports\][[:space:]]*$' "$settings"; then
  mapped=$(port_device "$settings" "$virtual_com")
  if [ -n "$mapped" ]; then link=$mapped; fi
fi
"$instrument" --link "$link" &
instrument_pid=$!
trap 'kill "$instrument_pid" 2>/dev/null; wait "$instrument_pid" 2>/dev/null || true' EXIT
# The program lists the ports present when it starts: the instrument's link must be there.
for _ in $(seq 100); do
  if [ -e "$link" ] || ! kill -0 "$instrument_pid" 2>/dev/null; then break; fi
  sleep 0.02
done
if [ ! -e "$link" ]; then
  echo "Le spectro virtuel n'a pas pu démarrer sur $link." >&2
  exit 1
fi
echo "Instrument virtuel sur COM$virtual_com ($link) : choisir COM$virtual_com dans « Voie série »;" \
  "il s'arrête avec le programme."
status=0
"$program" || status=$?
exit "$status"
