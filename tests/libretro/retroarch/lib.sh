# Shared by the RetroArch tests: RetroArch 1.14 from Debian loading the built
# core with a configuration of its own in a scratch folder (HOME and
# XDG_CONFIG_HOME there too, every folder setting there, no core info cache,
# no history), so that nothing is written to the user's files or to
# /usr/share; a display of its own (Xvfb -displayfd) where one is needed; the
# core's log of every pass (the option zarnova_pass_log) read afterwards.
# Sourced by each test with: BUILD SOURCE.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
NAME=$(basename "$0" .sh)
RA=$BUILD/tests/libretro/out/retroarch-$NAME
PIDS=()

fail() {
  echo "retroarch.$NAME: $*" >&2
  exit 1
}

command -v retroarch >/dev/null || {
  echo "retroarch.$NAME: no retroarch here" >&2
  exit 77
}

cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# ra_setup [EXTRA CONFIG LINES...]: a fresh scratch folder and configuration.
ra_setup() {
  rm -rf "$RA"
  mkdir -p "$RA"/{home,xdg,cores,info,system,saves,states,shots,cache,logs,playlists,assets}
  # RetroArch reads a core's info file only for a core in its cores' folder.
  cp "$BUILD/zarnova_libretro.so" "$RA/cores/"
  cp "$BUILD/zarnova_libretro.info" "$RA/info/"
  CORE=$RA/cores/zarnova_libretro.so
  cat >"$RA/retroarch.cfg" <<CFG
video_driver = "null"
video_gpu_screenshot = "false"
audio_driver = "sdl2"
input_driver = "null"
menu_driver = "null"
libretro_info_path = "$RA/info"
libretro_directory = "$RA/cores"
system_directory = "$RA/system"
savefile_directory = "$RA/saves"
savestate_directory = "$RA/states"
screenshot_directory = "$RA/shots"
cache_directory = "$RA/cache"
log_dir = "$RA/logs"
playlist_directory = "$RA/playlists"
assets_directory = "$RA/assets"
core_assets_directory = "$RA/assets"
rgui_config_directory = "$RA/xdg"
input_remapping_directory = "$RA/xdg"
core_options_path = "$RA/options.cfg"
global_core_options = "true"
core_info_cache_enable = "false"
history_list_enable = "false"
content_history_enable = "false"
config_save_on_exit = "false"
savestate_auto_save = "false"
savestate_auto_load = "false"
load_dummy_on_core_shutdown = "false"
libretro_log_level = "0"
vrr_runloop_enable = "true"
CFG
  # RetroArch takes a setting's first line: an extra one replaces it.
  local line key
  for line in "$@"; do
    key=${line%% *}
    sed -i "/^$key = /d" "$RA/retroarch.cfg"
    echo "$line" >>"$RA/retroarch.cfg"
  done
  echo 'zarnova_pass_log = "on"' >"$RA/options.cfg"
}

# ra_display: an X server of this test's own, DISPLAY set to it.
ra_display() {
  command -v Xvfb >/dev/null || {
    echo "retroarch.$NAME: no Xvfb here" >&2
    exit 77
  }
  exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
  PIDS+=($!)
  local display
  read -r -t 20 display <&3 || fail "Xvfb did not start"
  export DISPLAY=:$display
}

# ra_port: a UDP port on the loopback that no one uses now.
ra_port() {
  python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# ra_start LOG ARGS...: RetroArch in the background, its output in LOG; the
# process id in RA_PID.
ra_start() {
  local log=$1
  shift
  HOME=$RA/home XDG_CONFIG_HOME=$RA/xdg SDL_AUDIODRIVER=dummy \
    retroarch --config="$RA/retroarch.cfg" -L "$CORE" --verbose "$@" >"$log" 2>&1 &
  RA_PID=$!
  PIDS+=("$RA_PID")
}

# ra_wait_for_pass LOG PASS [SECONDS]: until the core logged that pass.
ra_wait_for_pass() {
  local log=$1 pass=$2 limit=${3:-60} i
  for ((i = 0; i < limit * 10; i++)); do
    grep -q "zarnova: pass $pass " "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "pass $pass never came (see $log)"
}

# ra_send PORT COMMAND: one of RetroArch's network commands, over UDP.
ra_send() {
  python3 -c 'import socket, sys; socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(sys.argv[2].encode(), ("127.0.0.1", int(sys.argv[1])))' "$1" "$2"
}

# ra_verify LOG: the game the core logged, made a demo and replayed headless
# by zarnova-demo verify against the hashes the core reached.
ra_verify() {
  "$BUILD/tests/libretro/zarnova-pass-log-to-demo" "$1" "$RA/played.zdm" >/dev/null ||
    fail "no whole game in $1"
  "$BUILD/zarnova-demo" verify "$RA/played.zdm" || fail "the game the core played differs"
}

# ra_private: nothing was written outside the scratch folder.
ra_private() {
  [[ ! -e /usr/share/libretro/info/core_info.cache ]] || fail "a core info cache in /usr/share"
  [[ -z "$(find "$RA/home" -mindepth 1 -print -quit)" ]] || fail "files in HOME: $(find "$RA/home")"
}

# ra_focus: the keyboard to RetroArch's window (on this test's display).
ra_focus() {
  command -v xdotool >/dev/null || exit 77
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name RetroArch | head -1) ||
    fail "no RetroArch window"
  xdotool windowfocus --sync "$window" || true
}

# ra_hold KEY SECONDS: a key held down on the focused window.
ra_hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# ra_demo_passes DEMO: how many passes the demo holds (as verify says).
ra_demo_passes() {
  "$BUILD/zarnova-demo" verify "$1" | sed -nE 's/.*: ([0-9]+) passes.*/\1/p'
}
