# Sourced by the window check, the quiet start check and the benchmarks that
# drive the real window.
# start_xvfb WORKDIR [WIDTHxHEIGHT]: starts Xvfb on a free display (a
# screen of 1280x1024 unless given), sets DISPLAY, XDG_RUNTIME_DIR and
# xvfb_pid; returns non-zero if it does not come up.
start_xvfb() {
    local work=$1 size=${2:-1280x1024} number
    # A display number drawn from 100-899 rather than the first free one:
    # when another X server (of a desktop, or a test run beside this one)
    # exits while this one takes its number, its exit removes the socket of
    # this one, and clients then cannot connect.
    for _ in $(seq 20); do
        number=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        rm -f "$work/display"
        # Xvfb writes the number to descriptor 3 once it takes connections,
        # and exits at once if the number is taken after all.
        Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
            3>"$work/display" 2>"$work/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [ -s "$work/display" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -s "$work/display" ]; then
            export DISPLAY=:$number
            export XDG_RUNTIME_DIR=$work/runtime
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    done
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
}
