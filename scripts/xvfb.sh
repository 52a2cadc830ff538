# Sourced by the window check and the start-up benchmark.
# start_xvfb WORKDIR [WIDTHxHEIGHT]: starts Xvfb on a free display (a
# screen of 1280x1024 unless given), sets DISPLAY, XDG_RUNTIME_DIR and
# xvfb_pid; returns non-zero if it does not come up.
start_xvfb() {
    local work=$1 size=${2:-1280x1024}
    # Xvfb picks a free display number and writes it to descriptor 3.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=:$(head -n1 "$work/display")
    export XDG_RUNTIME_DIR=$work/runtime
}
