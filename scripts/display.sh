# Sourced by run.sh and the no-display check: whether the window will find a
# display, judged without building or starting anything, so that run.sh can
# say at once that it will not.

# display_unreachable: succeeds only when it is certain that Qt finds no
# display: none is set, or each one set names a local socket that does not
# exist or a TCP port that refuses. A form it does not know counts as
# reachable, and the program itself has the last word.
display_unreachable() {
    [ -n "${QT_QPA_PLATFORM:-}" ] && return 1
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        local socket=$WAYLAND_DISPLAY
        [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
        [ -S "$socket" ] && return 1
    fi
    if [ -n "${DISPLAY:-}" ]; then
        local host=${DISPLAY%:*} number=${DISPLAY##*:}
        number=${number%%.*}
        [[ $number =~ ^[0-9]+$ && $host =~ ^[A-Za-z0-9.-]*$ ]] || return 1
        if [ -z "$host" ] || [ "$host" = unix ]; then
            [ -S "/tmp/.X11-unix/X$number" ] && return 1
            # The X server may listen on the abstract socket only.
            grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null && return 1
        else
            timeout 2 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null && return 1
        fi
    fi
    return 0
}

# no_display_line PROGRAM: the line the program itself prints when it has no
# display (TApplication::NoDisplayLine), for saying it before it is built.
no_display_line() {
    local unreachable=() why
    [ -n "${DISPLAY:-}" ] && unreachable+=("DISPLAY=$DISPLAY")
    [ -n "${WAYLAND_DISPLAY:-}" ] && unreachable+=("WAYLAND_DISPLAY=$WAYLAND_DISPLAY")
    if ((${#unreachable[@]} == 2)); then
        why="${unreachable[0]} and ${unreachable[1]} cannot be reached"
    elif ((${#unreachable[@]} == 1)); then
        why="${unreachable[0]} cannot be reached"
    else
        why="DISPLAY is not set"
    fi
    echo "${1##*/}: no display to open the window on ($why); to run it without a screen use: xvfb-run -a $1"
}
