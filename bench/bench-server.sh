# Sourced by the bench/run-* scripts after `set -euo pipefail`. Sets root and build_dir (BUILD_DIR,
# default build/) for the caller.
#
#   start_bench_server PROGRAM [DEVSERVER ARGUMENTS...]
#
# builds the build when PROGRAM or the stand-in is missing, then starts a private demo server in a
# temporary folder ($state), stopped and removed when the script ends; its info file is
# "$state/info". Further arguments go to the stand-in.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

start_bench_server() {
    local program=$1
    shift
    if [ ! -x "$build_dir/bin/$program" ] || [ ! -x "$build_dir/bin/korvanta-devserver" ]; then
        BUILD_DIR=$build_dir "$root/scripts/build"
    fi
    state=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-bench.XXXXXX")
    trap stop_bench_server EXIT
    local devserver_arguments=()
    if [ $# -gt 0 ]; then
        devserver_arguments=(-- "$@")
    fi
    "$root/scripts/demo-server" start --dir "$state" --port 0 --binary "$build_dir/bin/korvanta-devserver" \
        --info-file "$state/info" "${devserver_arguments[@]}" >/dev/null
}

stop_bench_server() {
    "$root/scripts/demo-server" stop --dir "$state" >/dev/null 2>&1 || true
    rm -rf "$state"
}
