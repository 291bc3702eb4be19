# Sourced by the two launchers: start_run <launcher name> [<command it needs>...] checks the tools,
# makes the run's temporary folder ($run_folder, removed on exit) and points HOME and the XDG
# folders into it.
start_run() {
  name=$1
  shift
  for tool in dbus-run-session "$@"; do
    command -v "$tool" >/dev/null 2>&1 ||
      { echo "$name: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
  done
  run_folder=$(mktemp -d) || exit 1
  trap 'rm -rf "$run_folder"' EXIT
  mkdir -p "$run_folder/home" "$run_folder/data" "$run_folder/config" "$run_folder/cache" "$run_folder/runtime"
  chmod 700 "$run_folder/runtime"
  export HOME="$run_folder/home" XDG_DATA_HOME="$run_folder/data" XDG_CONFIG_HOME="$run_folder/config"
  export XDG_CACHE_HOME="$run_folder/cache" XDG_RUNTIME_DIR="$run_folder/runtime"
}
