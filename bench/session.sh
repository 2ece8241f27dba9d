# Sourced by the bench scripts: a display and an audio device for the real game.
#   bench_display   DISPLAY set: kept; else a private Xvfb (1280x720x24) on a free display
#   bench_audio     a PulseAudio server of our own with a null sink (installed from Debian's
#                   packages when missing and we are root); failing that, SDL's disk driver writing
#                   to /dev/null, which still mixes on a real audio thread (BENCH_AUDIO_DRIVER=disk
#                   asks for it). BENCH_AUDIO says which was used.
#   bench_stats     reads numbers (one a line) and prints "median M  p90 P  max X  (n N)"
# Everything started here is stopped when the script exits.

BENCH_PIDS=()
bench_cleanup() {
    for pid in "${BENCH_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -n ${BENCH_TMP:-} ]] && rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT
BENCH_TMP=$(mktemp -d)

bench_display() {
    if [[ -n ${DISPLAY:-} ]]; then return 0; fi
    command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb" >&2; return 1; }
    local n
    for n in $(seq 90 130); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
        BENCH_PIDS+=($!)
        local i
        for i in $(seq 50); do
            [[ -e /tmp/.X11-unix/X$n ]] && { export DISPLAY=":$n"; return 0; }
            sleep 0.1
        done
        return 1
    done
    return 1
}

bench_audio() {
    if [[ ${BENCH_AUDIO_DRIVER:-} == disk ]]; then
        export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
        BENCH_AUDIO="SDL disk driver to /dev/null"
        return 0
    fi
    if ! command -v pulseaudio >/dev/null && [[ $(id -u) == 0 ]] && command -v apt-get >/dev/null; then
        echo "installing pulseaudio from Debian's packages..." >&2
        (apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends pulseaudio) \
            >"$BENCH_TMP/apt.log" 2>&1 || true
    fi
    if command -v pulseaudio >/dev/null; then
        export XDG_RUNTIME_DIR="$BENCH_TMP/pulse"
        mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
            --load="module-null-sink sink_name=bench" --load="module-native-protocol-unix" \
            >"$BENCH_TMP/pulse.log" 2>&1 &
        BENCH_PIDS+=($!)
        local i
        for i in $(seq 50); do
            if [[ -S $XDG_RUNTIME_DIR/pulse/native ]]; then
                export SDL_AUDIODRIVER=pulseaudio
                BENCH_AUDIO="PulseAudio, null sink"
                return 0
            fi
            sleep 0.1
        done
    fi
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
    BENCH_AUDIO="SDL disk driver to /dev/null"
}

bench_stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "no samples"; exit 1 }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        p = v[int(0.9 * NR + 0.999999)]
        printf "median %.1f  p90 %.1f  max %.1f  (n %d)\n", m, p, v[NR], NR }'
}
